#!/usr/bin/env python3
"""Reads a Wayland client's protocol log (WAYLAND_DEBUG=client) of one start of Vavavad and
tells whether its window lived on one buffer of its size.

    buffers.py <log>

Prints one line and exits with:
  0  one buffer, and the repaint that follows the keyboard focus was committed;
  1  the program's fault: a second buffer although the first had been handed back, or
     taken before the program had waited its 100 ms for it; or no repaint after the focus;
  3  the compositor's: it had not handed the first buffer back when the program, having
     waited its 100 ms, took a second one (a loaded machine, a slow renderer).
"""
import re
import sys

WAIT_MS = 100

# Objects as libwayland writes them: "wl_surface@12", or "wl_surface#12" since 1.23.
OBJ = r"[@#]\d+"

lines = open(sys.argv[1], encoding="utf-8", errors="replace").read().splitlines()


def stamp(line):
    match = re.match(r"\[\s*([0-9.]+)\]", line)
    return float(match.group(1)) if match else None


# Buffers the size of the window (the pointer's are 24 pixels square).
made = []
for line in lines:
    match = re.search(r"-> wl_shm_pool" + OBJ + r"\.create_buffer\(new id (wl_buffer" + OBJ + r"), \d+, 835, 670,", line)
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

# The repaint of the activation (the caret and the focus mark in the input box) comes after
# the keyboard focus, and is committed.
focused = [i for i, line in enumerate(lines)
           if re.search(r"wl_keyboard" + OBJ + r"\.enter\(\d+, " + re.escape(surface) + r"\b", line)]
if not focused or not any(re.search(r"-> " + re.escape(surface) + r"\.commit\(\)", line)
                          for line in lines[focused[0]:]):
    print("no repaint after the window was activated")
    sys.exit(1)

if len(made) == 1:
    print("one buffer of the window's size")
    sys.exit(0)

second = made[1][1]
handed_back = [t for line in lines
               if re.search(re.escape(first) + r"\.release\(\)", line)
               for t in [stamp(line)] if t is not None and t > first_frame]
waited = second - first_frame
if (not handed_back or handed_back[0] > second) and waited >= WAIT_MS:
    print(f"the compositor had not handed the first buffer back {waited:.0f} ms after the "
          f"first frame, when Vavavad stopped waiting for it and took a second one")
    sys.exit(3)
back = f"handed back after {handed_back[0] - first_frame:.0f} ms" if handed_back else "not handed back"
print(f"the window took {len(made)} buffers of its size: the second {waited:.0f} ms after the "
      f"first frame, the first buffer {back}")
sys.exit(1)
