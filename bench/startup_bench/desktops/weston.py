"""weston: Wayland, weston's X11 back end nested in the Xvfb, the programs running as Wayland
clients (QT_QPA_PLATFORM=wayland), each writing its protocol log for the measure."""
from harness import desktops
from harness.geometry import SIZES
from startup_bench.desktops import bare

SOCKET = "vavavad-bench"


class Desktop(bare.Desktop):
    kind = "weston"
    wayland = True
    tools = bare.Desktop.tools + ("weston",)

    def start(self):
        super().start()
        # Its GL renderer, as on a real desktop (without a graphics card, Mesa draws it in
        # software).
        self.processes.append(desktops.start_weston(self.work, self.display, self.server_home,
                                                    self.runtime, SOCKET, *SIZES["screen"]))

    def program_env(self):
        env = super().program_env()
        del env["DISPLAY"]
        env.update(WAYLAND_DISPLAY=SOCKET, QT_QPA_PLATFORM="wayland", WAYLAND_DEBUG="client")
        return env
