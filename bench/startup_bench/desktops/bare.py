"""bare: the X server alone, as before any desktop starts. The other desktops build on it."""
import os
import subprocess

from harness import xserver
from harness.processes import spawn, stop


class Desktop:
    """One private desktop on an Xvfb of its own (the tests' screen, 24-bit), whose display
    number is taken from the start-up measurement's own range. close() ends everything it
    started, in the reverse order."""

    kind = "bare"
    wayland = False  # the programs are clients of the X server
    launcher = ()    # what a program is started through: nothing, it is run itself
    tools = ("Xvfb",)

    def __init__(self, work):
        self.work = os.path.join(work, self.kind)
        self.processes = []
        os.mkdir(self.work)
        self.home = os.path.join(self.work, "home")  # the programs', empty at the start
        os.mkdir(self.home)
        self.runtime = os.path.join(self.work, "runtime")  # XDG_RUNTIME_DIR, private
        os.mkdir(self.runtime, 0o700)
        self.server_home = os.path.join(self.work, "server-home")  # what the desktop writes
        os.mkdir(self.server_home)
        self.server_env = {"PATH": os.environ.get("PATH", "/usr/bin:/bin"),
                           "HOME": self.server_home, "XDG_RUNTIME_DIR": self.runtime}

    def spawn(self, command, log, env=None, stdin=subprocess.DEVNULL, tied=True):
        # tied: the kernel ends the process when this script ends.
        process = spawn(command, os.path.join(self.work, log), env or self.server_env, stdin,
                        tied)
        self.processes.append(process)
        return process

    def start(self):
        self.display, server = xserver.start(self.work, pool="bench", env=self.server_env)
        self.processes.append(server)
        self.server_env["DISPLAY"] = self.display

    def settle(self):
        """Waits for the desktop's own work after the first starts: none here."""

    def program_env(self):
        """The same bare environment for both programs, as a fresh session would give."""
        return {"PATH": self.server_env["PATH"], "HOME": self.home, "LANG": "fr_FR.UTF-8",
                "XDG_RUNTIME_DIR": self.runtime, "DISPLAY": self.display}

    def close(self):
        while self.processes:
            stop(self.processes.pop())
