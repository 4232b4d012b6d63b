"""The Wayland side of a start: the moments a program's window was mapped and first drawn,
read from its own protocol log (WAYLAND_DEBUG=client) as it writes it."""
import re
import time

from startup_bench import HEIGHT, WIDTH

# A request in libwayland's client log: "[2144993.487]  -> xdg_surface@18.ack_configure(2)";
# since libwayland 1.23 (Debian 13) objects are written "xdg_surface#18", and the event
# queue in braces comes before the arrow: "[2144993.487] {Default Queue}  -> ...".
REQUEST = re.compile(rb"^\[\s*(\d+)\.(\d{3})\]\s+(?:\{[^}]*\}\s+)?-> (\w+)[@#](\d+)\.(\w+)\((.*)\)$")
OBJECT_ID = re.compile(rb"[@#](\d+)$")


class ProtocolLog:
    """Follows a Wayland client's requests (WAYLAND_DEBUG=client) as they are written, and
    finds in them the moments its window was mapped and first drawn."""

    def __init__(self, start_realtime_ns):
        self.start_us = start_realtime_ns // 1000
        self.surface_of = {}   # xdg_surface id -> its wl_surface id
        self.size_of = {}      # xdg_surface id -> the window geometry it last set
        self.with_buffer = set()  # wl_surfaces with a buffer attached since their commit
        self.window = None     # the window's wl_surface, once its configure is acked
        self.acked = {}        # xdg_surface id -> when it acked a configure not yet committed
        self.mapped = self.drawn = None  # ms after the start
        self.rest = b""

    def ms(self, whole, fraction):
        stamp_us = int(whole) * 1000 + int(fraction)
        elapsed_us = (stamp_us - self.start_us) % (1 << 32)
        # A line is read after it was written: a stamp later than now (or, wrapped round,
        # before the start) means the stamps are not what this script takes them for.
        now_us = time.clock_gettime_ns(time.CLOCK_REALTIME) // 1000
        if elapsed_us > now_us - self.start_us + 1000:
            raise RuntimeError("libwayland's log stamps do not follow the real-time clock")
        return elapsed_us / 1000

    def feed(self, data):
        """Reads what the program wrote; True when this brought the window's map."""
        lines = (self.rest + data).split(b"\n")
        self.rest = lines.pop()
        was_mapped = self.mapped is not None
        for line in lines:
            request = REQUEST.match(line)
            if request:
                self.request(request)
        return not was_mapped and self.mapped is not None

    def map(self, xdg_surface, when):
        if self.mapped is None and self.size_of.get(xdg_surface) == (WIDTH, HEIGHT):
            self.mapped = when
            self.window = self.surface_of.get(xdg_surface)

    def request(self, request):
        whole, fraction, interface, ident, name, arguments = request.groups()
        ident = int(ident)
        args = [a.strip() for a in arguments.split(b",")]
        if interface == b"xdg_wm_base" and name == b"get_xdg_surface":
            # (new id xdg_surface@N, wl_surface@M)
            self.surface_of[int(OBJECT_ID.search(args[0])[1])] = int(OBJECT_ID.search(args[1])[1])
        # The map is the acknowledgement of the window's configure, with the window at its
        # size: Qt 6.4 sets the geometry before it acknowledges, Qt 6.8 right after, before
        # the commit that the acknowledgement belongs to.
        elif interface == b"xdg_surface" and name == b"set_window_geometry":
            self.size_of[ident] = (int(args[2]), int(args[3]))
            if ident in self.acked:
                self.map(ident, self.acked[ident])
        elif interface == b"xdg_surface" and name == b"ack_configure":
            self.acked[ident] = self.ms(whole, fraction)
            self.map(ident, self.acked[ident])
        elif interface == b"wl_surface" and name == b"attach":
            if args[0] == b"nil":
                self.with_buffer.discard(ident)
            else:
                self.with_buffer.add(ident)
        elif interface == b"wl_surface" and name == b"commit":
            for xdg in [x for x, surface in self.surface_of.items() if surface == ident]:
                self.acked.pop(xdg, None)
            if ident in self.with_buffer:
                self.with_buffer.discard(ident)
                if ident == self.window and self.drawn is None:
                    self.drawn = self.ms(whole, fraction)
