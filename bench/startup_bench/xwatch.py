"""The X side of a start: every window mapped on the screen, and the first drawing into the
program's window that leaves a frame, heard through libX11 and the DAMAGE extension with
ctypes and stamped as the events arrive."""
import ctypes
import ctypes.util
import select
import time

from harness import x11 as harness_x11
from startup_bench import HEIGHT, WIDTH

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
DAMAGE_REPORT_RAW_RECTANGLES = 0
FRAME_BAND = (110, 140)  # rows read to tell a frame from the server's one-colour clear


class AnyEvent(ctypes.Structure):
    # For a DamageNotify, `window` is the drawable.
    _fields_ = harness_x11.EVENT_HEAD


class MapEvent(ctypes.Structure):
    _fields_ = AnyEvent._fields_ + [("mapped", ctypes.c_ulong), ("override_redirect", ctypes.c_int)]


class XEvent(ctypes.Union):
    _fields_ = [("any", AnyEvent), ("xmap", MapEvent), ("pad", ctypes.c_long * 24)]


class ImageFuncs(ctypes.Structure):
    _fields_ = [(name, ctypes.c_void_p) for name in ("create", "destroy", "get_pixel",
                                                      "put_pixel", "sub_image", "add_pixel")]


class XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p)] + [
        (name, ctypes.c_int) for name in ("byte_order", "bitmap_unit", "bitmap_bit_order",
                                          "bitmap_pad", "depth", "bytes_per_line",
                                          "bits_per_pixel")] + [
        ("red_mask", ctypes.c_ulong), ("green_mask", ctypes.c_ulong),
        ("blue_mask", ctypes.c_ulong), ("obdata", ctypes.c_void_p), ("f", ImageFuncs)]


class Display:
    """A connection that hears every window mapped on the screen (or every frame, under a
    window manager), and the first drawing into a window it is asked to watch."""

    def __init__(self, name):
        x11 = harness_x11.library()
        damage = ctypes.CDLL(ctypes.util.find_library("Xdamage") or "libXdamage.so.1")
        x11.XDefaultRootWindow.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XConnectionNumber.argtypes = [ctypes.c_void_p]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.POINTER(XEvent)]
        x11.XFlush.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        uint = ctypes.POINTER(ctypes.c_uint)
        x11.XGetGeometry.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int), uint, uint, uint, uint]
        x11.XQueryTree.argtypes = [
            ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
            ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)), uint]
        x11.XFree.argtypes = [ctypes.c_void_p]
        damage.XDamageQueryExtension.argtypes = [
            ctypes.c_void_p, ctypes.POINTER(ctypes.c_int), ctypes.POINTER(ctypes.c_int)]
        damage.XDamageCreate.restype = ctypes.c_ulong
        damage.XDamageCreate.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int]
        damage.XDamageDestroy.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XGetImage.restype = ctypes.POINTER(XImage)
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        # A window can be gone by the time it is asked about (its program ended): that error
        # must not end this script, which is libX11's default answer to it.
        handler_type = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)
        self._ignore_errors = handler_type(lambda display, error: 0)
        x11.XSetErrorHandler.argtypes = [handler_type]
        x11.XSetErrorHandler(self._ignore_errors)
        self.x11, self.damage = x11, damage
        self.display = x11.XOpenDisplay(name.encode())
        if not self.display:
            raise RuntimeError(f"cannot open display {name}")
        event_base, error_base = ctypes.c_int(), ctypes.c_int()
        if not damage.XDamageQueryExtension(self.display, ctypes.byref(event_base),
                                            ctypes.byref(error_base)):
            raise RuntimeError("the X server has no DAMAGE extension")
        self.damage_notify = event_base.value  # XDamageNotify is the extension's event 0
        x11.XSelectInput(self.display, x11.XDefaultRootWindow(self.display),
                         SUBSTRUCTURE_NOTIFY_MASK)
        x11.XSync(self.display, 0)
        self.fd = x11.XConnectionNumber(self.display)
        self.watched = None

    def drain(self):
        """Reads what is queued. Returns the windows mapped and the times of the drawings
        into the watched window that left it showing a frame (more than one colour), each
        with the time its event was read: ([(ns, window)], [ns])."""
        mapped, drawn = [], []
        event = XEvent()
        while self.x11.XPending(self.display):
            self.x11.XNextEvent(self.display, ctypes.byref(event))
            stamp = time.monotonic_ns()
            if event.any.type == MAP_NOTIFY:
                mapped.append((stamp, event.xmap.mapped))
            elif (event.any.type == self.damage_notify and self.watched is not None
                  and event.any.window == self.watched[0]):
                # The server clears a window to one colour when it is mapped, and that is
                # reported too; the program's first frame is the first drawing after which
                # the window holds more than one colour (both programs show text).
                if not drawn and self.shows_a_frame(self.watched[0]):
                    drawn.append(stamp)
        return mapped, drawn

    def shows_a_frame(self, window):
        # A band across the window where both programs show text (the floor's label, the
        # first line of Vavavad's panel): small enough to read in well under a millisecond,
        # so that the reading hardly delays the server or the next event's time.
        image = self.x11.XGetImage(self.display, window, 0, FRAME_BAND[0], WIDTH,
                                   FRAME_BAND[1] - FRAME_BAND[0], 0xFFFFFFFF, 2)  # ZPixmap
        if not image:
            return False
        try:
            if image.contents.bits_per_pixel != 32:
                raise RuntimeError("the measure expects a 24-bit X server (32 bits a pixel)")
            data = ctypes.string_at(image.contents.data,
                                    image.contents.bytes_per_line * image.contents.height)
        finally:
            ctypes.CFUNCTYPE(ctypes.c_int, ctypes.POINTER(XImage))(image.contents.f.destroy)(image)
        # Blue, green and red bytes each the same throughout: one colour.
        return any(data[i::4].count(data[i]) != len(data[i::4]) for i in range(3))

    def watch(self, window):
        """Reports, from now on, the drawings into `window`."""
        self.unwatch()
        self.watched = (window, self.damage.XDamageCreate(self.display, window,
                                                          DAMAGE_REPORT_RAW_RECTANGLES))
        self.x11.XFlush(self.display)

    def unwatch(self):
        if self.watched is not None:
            self.damage.XDamageDestroy(self.display, self.watched[1])
            self.x11.XSync(self.display, 0)
            self.watched = None

    def size(self, window):
        root = ctypes.c_ulong()
        x, y = ctypes.c_int(), ctypes.c_int()
        w, h, border, depth = (ctypes.c_uint() for _ in range(4))
        if not self.x11.XGetGeometry(self.display, window, ctypes.byref(root), ctypes.byref(x),
                                     ctypes.byref(y), ctypes.byref(w), ctypes.byref(h),
                                     ctypes.byref(border), ctypes.byref(depth)):
            return None
        return w.value, h.value

    def children(self, window):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x11.XQueryTree(self.display, window, ctypes.byref(root),
                                   ctypes.byref(parent), ctypes.byref(children),
                                   ctypes.byref(count)):
            return []
        found = [children[i] for i in range(count.value)]
        if children:
            self.x11.XFree(children)
        return found

    def program_window(self, window, depth=3):
        """The window of WIDTH x HEIGHT, given a window just mapped on the root: that window
        itself on a bare server, or one inside it where a window manager mapped its frame."""
        if self.size(window) == (WIDTH, HEIGHT):
            return window
        if depth > 0:
            for child in self.children(window):
                found = self.program_window(child, depth - 1)
                if found is not None:
                    return found
        return None

    def wait(self, seconds):
        """Waits for X events (or the time), and returns what drain() returns."""
        select.select([self.fd], [], [], max(seconds, 0))
        return self.drain()
