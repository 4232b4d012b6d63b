"""windows: the Windows programs run by Wine in a Windows session of its own, on the bare X
server: the prefix made as the tests make theirs (tests/harness/wine.py), its server and
session kept running through the whole run."""
import os
import subprocess
import sys
import time

from harness import wine
from harness.processes import tie_to_parent, wait_for
from startup_bench.desktops import bare
from startup_bench.timing import cpu_ms

# Waits for SIGTERM, which the kernel sends it when this script ends, then ends the Wine
# session and its server (whose process id it is given).
WATCHDOG = os.path.join(os.path.dirname(os.path.abspath(__file__)), "wine_watchdog.py")


class Desktop(bare.Desktop):
    """The bare X desktop with a Windows session of Wine's on it, as a Windows user's is
    before a program starts: a private prefix in the French settings, its wineserver and
    service processes running, and the desktop process (explorer.exe) up. A start then
    costs each program what starting one Windows process in a running session costs, and
    neither pays for Wine's own start-up."""

    kind = "windows"
    launcher = ("wine",)
    tools = bare.Desktop.tools + ("wine", "wineserver", "wineboot", "localedef") + tuple(
        font for font, _ in wine.FONTS)

    def __init__(self, work):
        super().__init__(work)
        self.prefix = os.path.join(self.work, "prefix")
        self.locales = os.path.join(self.work, "locale")
        self.server = self.holder = self.watchdog = None

    def program_env(self):
        # One environment for everything Wine runs here: the session's own processes, which
        # the first program starts, take theirs from it.
        env = super().program_env()
        env.update(wine.wine_env(self.prefix), **wine.french_env(self.locales))
        return env

    def start(self):
        super().start()  # Xvfb alone: Wine draws the Windows windows' frames itself
        env = self.program_env()
        wine.build_locale(self.locales)
        # The wineserver, kept for the whole run (-p) and in the foreground (-f), so that it
        # is this script's child. Otherwise the first Wine process starts one, which ends a
        # few seconds after the last: a program started after a pause would pay for the
        # server's start and the session's, and the other not. The server keys its folder
        # on the prefix folder, which must exist first (Debian's Wine names the folder that
        # holds it in the prefix, see wine.server_folder); it is ready once its socket is
        # there.
        os.mkdir(self.prefix)
        self.server = self.spawn(["wineserver", "-f", "-p"], "wineserver.log", env, tied=False)
        # The session's processes are not this script's children, and when their server
        # is gone from under them they hang, reading pipes that nothing will write. So the
        # server is not ended by the kernel with this script, but by a watchdog that is:
        # `wineserver -k` ends every process of the session and the server, and the server
        # is killed after it in any case.
        self.watchdog = self.spawn(
            [sys.executable, WATCHDOG, str(self.server.pid)], "watchdog.log", env)
        def listening():
            folder = wine.server_folder(self.prefix)
            return folder is not None and os.path.exists(os.path.join(folder, "socket"))
        wait_for(listening, self.server, 20, "wineserver")
        # The prefix made, as on Wine's first start (some seconds, not measured).
        wine.boot(self.prefix, env, os.path.join(self.work, "wineboot.log"), cwd=self.home,
                  timeout=300, preexec_fn=tie_to_parent)
        wine.add_fonts(self.prefix, env, cwd=self.home, timeout=60, preexec_fn=tie_to_parent)
        # A process of the session that stays and holds the Windows desktop. The desktop
        # process (explorer.exe /desktop, started by the first program that needs the
        # desktop) ends about a second after the last program using the desktop has ended,
        # and the next program would have to start it again, where on Windows the desktop
        # is always there. cmd.exe waiting on a pipe that is never written does nothing and
        # shows no window.
        self.holder = self.spawn(["wine", "cmd.exe"], "holder.log", env,
                                 stdin=subprocess.PIPE)
        self.settle()

    def session(self):
        """The processes of this prefix's session (the server, Wine's own processes and
        the programs), by the WINEPREFIX in their environment, which they all inherit."""
        mark = f"WINEPREFIX={self.prefix}".encode()
        found = set()
        for name in os.listdir("/proc"):
            if name.isdigit():
                try:
                    with open(f"/proc/{name}/environ", "rb") as f:
                        if mark in f.read().split(b"\0"):
                            found.add(int(name))
                except OSError:
                    pass
        return found

    def settle(self, seconds=120):
        """Waits until the session is at rest: no process of it started or ended, and all
        of them together using under 1% of a core, over half a second. wineboot returns
        before the service processes it started have finished their own start, and the
        first program starts explorer.exe, which goes on after that program has shown its
        window: the measured starts are not to share the processor with them."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            before = {pid: cpu_ms(pid) for pid in self.session()}
            time.sleep(0.5)
            after = {pid: cpu_ms(pid) for pid in self.session()}
            if before.keys() == after.keys() and None not in after.values() and sum(
                    after[pid] - (before[pid] or 0) for pid in after) < 5:
                return
        raise RuntimeError(f"the Wine session was still busy after {seconds} s")

    def close(self):
        # Every process of the session (the service processes and explorer.exe are not
        # this script's children: Wine starts them detached), then the server, whose
        # folder goes with the folder Debian's Wine made for it; the watchdog is not needed
        # for that.
        if self.watchdog is not None:
            self.watchdog.kill()
            self.watchdog.wait()
        if self.server is not None:
            try:
                wine.end_session(self.prefix, own_prefix=True)
            except subprocess.SubprocessError:
                pass
        if self.holder is not None:
            self.holder.stdin.close()
        super().close()
