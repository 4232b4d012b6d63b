"""bench/startup's parts: the desktops it measures on (desktops/, over tests/harness), one
timed start and the rounds (timing.py, with xwatch.py on X and wayland.py on Wayland), and
the tables (report.py). docs/performance.md says what is measured and why."""

from harness.geometry import SIZES

# The window both programs show: Vavavad's, as the tests' geometry has it, and the floor's of
# the same size (bench/startup_floor.cpp).
WIDTH, HEIGHT = SIZES["window"]
