"""openbox: X with a window manager (openbox), which reparents the window into its frame."""
from harness import desktops
from startup_bench.desktops import bare


class Desktop(bare.Desktop):
    kind = "openbox"
    tools = bare.Desktop.tools + ("openbox", "xprop")

    def start(self):
        super().start()
        self.processes.append(desktops.start_openbox(self.work, self.display, self.server_home,
                                                     self.runtime))
