"""A private X server (Xvfb) on a display number of its own, so that parallel tests and runs
never meet."""
import fcntl
import os
import tempfile

from harness import x11
from harness.geometry import SCREEN
from harness.processes import HarnessError, logged, spawn, stop, wait_for

# Display numbers, each range under its own lock: the tests keep below 300, the start-up
# measurement takes 300 and up, so that a run of it and the tests never meet either.
POOLS = {"tests": (140, 299), "bench": (300, 399)}


def start(folder, screen=SCREEN, pool="tests", env=None):
    """Starts Xvfb with a 24-bit screen of the size `screen`, its log in folder/xvfb.log.
    Returns the display's name (":N") and the server's process.

    The number is chosen here, under a lock that all the users of a pool share: with
    -displayfd two servers starting at the same moment could both settle on one number, and
    the one that lost went on without a socket. A number whose lock file or socket is there
    is passed over (another server of this machine, or one still going away); a server that
    cannot start on its number is given the next one. -noreset: by default the server starts
    itself over each time its last client leaves (the readiness probe here, for one), and a
    program connecting at that moment is turned away."""
    first, last = POOLS[pool]
    log = os.path.join(folder, "xvfb.log")
    lock_path = os.path.join(tempfile.gettempdir(), f"vavavad-{pool}-xserver.lock")
    with open(lock_path, "w") as lock:
        fcntl.flock(lock, fcntl.LOCK_EX)
        for n in range(first, last + 1):
            if os.path.exists(f"/tmp/.X{n}-lock") or os.path.exists(f"/tmp/.X11-unix/X{n}"):
                continue
            server = spawn(["Xvfb", f":{n}", "-screen", "0", f"{screen}x24", "-nolisten", "tcp",
                            "-noreset"], log, env if env is not None else dict(os.environ))
            try:
                wait_for(lambda: x11.display_answers(f":{n}"), server, 10, "Xvfb")
                return f":{n}", server
            except HarnessError:
                stop(server)
    raise HarnessError("no X server (Xvfb) could start" + logged(log))

