"""The desktops the start is measured on, one module each, over the shared harness."""
from startup_bench.desktops import bare, openbox, weston, windows

DESKTOPS = {module.Desktop.kind: module.Desktop for module in (bare, openbox, weston, windows)}
LINUX_DESKTOPS = ("bare", "openbox", "weston")
