#!/usr/bin/env python3
"""Reads a Wayland client's protocol log (WAYLAND_DEBUG=client) of one start of Vavavad and
tells whether its window lived on one buffer of its size.

    buffers.py <log>

Prints one line and exits with:
  0  one buffer, the repaint that follows the keyboard focus was committed, and the compositor
     handed the window's latest frame back;
  1  the program's fault: a second buffer although the first had been handed back, or
     taken while the program was still to wait for it;
  3  the compositor's: it had not handed the first buffer back when the program, having
     waited for it as long as it does, took a second one (a loaded machine, a slow renderer);
  4  not yet: the focus, its repaint or the frame handed back may still come. Once the test
     has waited long enough, it is a fault: the compositor's where the line starts with
     "harness:", else the program's (no repaint after the focus).

The program waits for the buffer of its last frame until the compositor has shown that frame
(the frame callback; the buffer's release comes with it) or for 100 ms, whichever is first.
"""
import os
import re
import sys

# The harness, read in place: no compiled copy left in the checkout.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.geometry import SIZES  # noqa: E402

WAIT_MS = 100

# Objects as libwayland writes them: "wl_surface@12", or "wl_surface#12" since 1.23.
OBJ = r"[@#]\d+"

lines = open(sys.argv[1], encoding="utf-8", errors="replace").read().splitlines()


def stamp(line):
    match = re.match(r"\[\s*([0-9.]+)\]", line)
    return float(match.group(1)) if match else None


# Buffers the size of the window (the pointer's are 24 pixels square).
WINDOW_BUFFER = re.compile(r"-> wl_shm_pool" + OBJ + r"\.create_buffer\(new id (wl_buffer" + OBJ
                           + r"), \d+, %d, %d," % SIZES["window"])
made = []
for line in lines:
    match = WINDOW_BUFFER.search(line)
    if match:
        made.append((match.group(1), stamp(line)))
if not made:
    print("no buffer of the window's size in the protocol log")
    sys.exit(1)
first = made[0][0]

# The window's first frame: the commit that follows the attach of that buffer.
surface = first_frame = None
for line in lines:
    match = re.search(r"-> (wl_surface" + OBJ + r")\.attach\(" + re.escape(first) + ",", line)
    if match and surface is None:
        surface = match.group(1)
    elif surface and re.search(r"-> " + re.escape(surface) + r"\.commit\(\)", line):
        first_frame = stamp(line)
        break
if first_frame is None:
    print("no first frame of the window in the protocol log")
    sys.exit(1)

# The frames that gave the first buffer to the compositor: the commits that carry its attach,
# each with the frame callback asked with it.
frames = []
attached = callback = None
for i, line in enumerate(lines):
    match = re.search(r"-> " + re.escape(surface) + r"\.frame\(new id (wl_callback" + OBJ + r")\)", line)
    if match:
        callback = match.group(1)
    match = re.search(r"-> " + re.escape(surface) + r"\.attach\((wl_buffer" + OBJ + r"|nil),", line)
    if match:
        attached = match.group(1)
    if re.search(r"-> " + re.escape(surface) + r"\.commit\(\)", line):
        if attached == first:
            frames.append((i, stamp(line), callback))
        attached = callback = None

# The repaint of the activation (the caret and the focus mark in the input box) comes after
# the keyboard focus, and is committed. On a loaded machine that may take seconds.
focused = [i for i, line in enumerate(lines)
           if re.search(r"wl_keyboard" + OBJ + r"\.enter\(\d+, " + re.escape(surface) + r"\b", line)]

if len(made) == 1:
    if not focused:
        print("harness: weston has not given the window the keyboard focus")
        sys.exit(4)
    if not any(i > focused[0] for i, _, _ in frames):
        print("no repaint after the window was activated")
        sys.exit(4)
    if not any(re.search(re.escape(first) + r"\.release\(\)", line) for line in lines[frames[-1][0]:]):
        print("harness: weston has not handed the window's latest frame back")
        sys.exit(4)
    print("one buffer of the window's size")
    sys.exit(0)

# The second buffer, against the first one's latest frame before it, and what the compositor
# said after that frame.
second_line = next(i for i, line in enumerate(lines)
                   if re.search(r"create_buffer\(new id " + re.escape(made[1][0]) + ",", line))
second = made[1][1]
given = [frame for frame in frames if frame[0] < second_line][-1]
since = lines[given[0]:second_line]
handed_back = any(re.search(re.escape(first) + r"\.release\(\)", line) for line in since)
shown = given[2] is not None and any(
    re.search(re.escape(given[2]) + r"\.done\(", line) for line in since)
waited = second - given[1]
after = f"{second - first_frame:.0f} ms after the first frame"
if not handed_back and (shown or waited >= WAIT_MS):
    why = "had shown that frame" if shown else f"had kept it {waited:.0f} ms"
    print(f"the compositor had not handed the first buffer back when Vavavad took a second one "
          f"({after}): it {why}")
    sys.exit(3)
back = "handed back since" if handed_back else "not handed back, nor that frame shown"
print(f"the window took {len(made)} buffers of its size: the second {after}, "
      f"{waited:.0f} ms after the first buffer's latest frame, which was {back}")
sys.exit(1)
