#!/usr/bin/env python3
"""Judges a picture of the window taken at a display scale against one taken at 100 %.

    scaled.py REF.ppm SHOT.ppm SCALE RASTERS

REF and SHOT are binary PPM pictures of the window at 100 % and at SCALE (1.25, 1.5, 2);
RASTERS is the build's folder of the pictures' pixels (ui/rasters/pictures). Prints one line
per check and exits with 1 if any fails:

- size: the window is its size (tests/harness/window-geometry.txt) times the scale, to a
  pixel;
- layout: every flat area of the window (the teal, the panel, the boxes, the bands, the
  table) lies where the scale puts it, in the colour it has at 100 %: the window is scaled
  as a whole, not laid out anew;
- sharp: each picture shows, pixel for pixel, the pixels drawn for that scale, not the
  100 % ones brought up (which would be soft);
- seamless: each band covers the whole of its scaled place, and where two things meet (a
  band and the drawing, a border and what it holds) no line of another colour shows.
"""
import math
import os
import struct
import sys
from collections import Counter

# The harness, read in place: no compiled copy left in the checkout.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.contrast import read_ppm  # noqa: E402
from harness.geometry import REGIONS, SIZES  # noqa: E402

WIDTH, HEIGHT = SIZES["window"]
TEAL = (0, 128, 128)


def regions(prefix):
    """The regions of window-geometry.txt whose names start with prefix, by the rest of the
    name in words, as x, y, width and height in window pixels at 100 %."""
    return {name[len(prefix):].replace("-", " "): place for name, place in REGIONS.items()
            if name.startswith(prefix)}


# Flat areas (each one colour at 100 %), the bands' places, and the edges where two things
# meet (the columns from x, along the rows from y).
FLAT = regions("flat-")
BANDS = {name: REGIONS[name.replace(" ", "-")]
         for name in ("first band", "second band", "multiplier band")}
EDGES = regions("edge-")
# The pictures with their places, by the names of their pixels' files; the close picture is
# drawn over the teal.
PICTURES = {name: REGIONS[name] for name in ("chart", "symbol", "banner", "close")}


class Picture:
    def __init__(self, path):
        self.width, self.height, self.data = read_ppm(path)

    def at(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def colours(self, x0, y0, x1, y1):
        return Counter(self.at(x, y) for y in range(y0, y1) for x in range(x0, x1))


def read_raster(path):
    """The pixels drawn at build time, as rows of (r, g, b), transparent ones over the teal."""
    with open(path, "rb") as f:
        data = f.read()
    tag, width, height = data[:4], *struct.unpack_from("<II", data, 4)
    rows = []
    if tag == b"RGB ":
        stride = (width * 3 + 3) // 4 * 4
        for y in range(height):
            row = data[12 + y * stride:12 + y * stride + width * 3]
            rows.append([tuple(row[x * 3:x * 3 + 3]) for x in range(width)])
    else:  # premultiplied ARGB32, in memory B, G, R, A
        for y in range(height):
            row = data[12 + y * width * 4:12 + (y + 1) * width * 4]
            rows.append([tuple(row[x * 4 + 2 - c] + (255 - row[x * 4 + 3]) * TEAL[c] // 255
                               for c in range(3)) for x in range(width)])
    return width, height, rows


def close(a, b, tolerance):
    return all(abs(p - q) <= tolerance for p, q in zip(a, b))


def main():
    ref, shot = Picture(sys.argv[1]), Picture(sys.argv[2])
    scale = float(sys.argv[3])
    rasters = sys.argv[4]
    failed = False

    def report(ok, line):
        nonlocal failed
        print(("ok: " if ok else "FAIL: ") + line)
        failed |= not ok

    want = (round(WIDTH * scale), round(HEIGHT * scale))
    report(abs(shot.width - want[0]) <= 1 and abs(shot.height - want[1]) <= 1,
           f"size {shot.width}x{shot.height}, {want[0]}x{want[1]} wanted")
    if (ref.width, ref.height) != (WIDTH, HEIGHT):
        sys.exit(f"the 100 % picture is {ref.width}x{ref.height}, not {WIDTH}x{HEIGHT}")

    def device(v):
        # As the toolkit rounds a place to device pixels: halves up.
        return int(math.floor(v * scale + 0.5))

    for name, (x, y, w, h) in FLAT.items():
        at_100 = ref.colours(x, y, x + w, y + h)
        colour, count = at_100.most_common(1)[0]
        if count < 0.98 * w * h:
            sys.exit(f"the {name} is not one colour at 100 %: the probe is wrong")
        # Inside the scaled place, two device pixels in from each edge.
        scaled = shot.colours(device(x) + 2, device(y) + 2, device(x + w) - 2, device(y + h) - 2)
        share = scaled[colour] / max(1, sum(scaled.values()))
        report(share >= 0.98, f"layout: the {name} is {colour} on {share:.1%} of its scaled place")

    for name, (x, y, w, h) in PICTURES.items():
        suffix = "" if scale == 1 else f"@{scale:g}x"
        width, height, pixels = read_raster(os.path.join(rasters, f"{name}{suffix}.pixels"))
        # The bands lie over the chart: their places (with a pixel around) are left out.
        covered = set()
        if name == "chart":
            for bx, by, bw, bh in BANDS.values():
                for yy in range(device(by - y) - 1, device(by - y + bh) + 1):
                    for xx in range(device(bx - x) - 1, device(bx - x + bw) + 1):
                        covered.add((xx, yy))
        best = None
        # Where a fractional place rounds to: the nearest pixel or one beside it.
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                ox, oy = device(x) + dx, device(y) + dy
                if ox < 0 or oy < 0 or ox + width > shot.width or oy + height > shot.height:
                    continue
                same = total = 0
                for yy in range(height):
                    for xx in range(width):
                        if (xx, yy) in covered:
                            continue
                        total += 1
                        same += close(pixels[yy][xx], shot.at(ox + xx, oy + yy), 4)
                if best is None or same / total > best[0]:
                    best = (same / total, ox, oy)
        share, ox, oy = best
        report(share >= 0.99, f"sharp: the {name} shows its {width}x{height} pixels for "
               f"{scale:g} at {ox},{oy} on {share:.2%} of them")

    for name, (x, y, w, h) in BANDS.items():
        colour = ref.at(x + w // 2, y + h // 2)
        inside = shot.colours(device(x), device(y), device(x + w), device(y + h))
        share = inside[colour] / sum(inside.values())
        report(share >= 0.995, f"seamless: the {name} covers {share:.1%} of its scaled place")

    # Where two things meet (the two columns of an edge's region at 100 %), every device
    # column between them shows the one, the other or a blend of the two: never a line of
    # what lies beneath, such as the panel's white inside the table's border.
    for name, (x, y0, w, h) in EDGES.items():
        fails = 0
        for y in range(y0, y0 + h):
            # The two columns' colours on this row and the two on each side: a row of the
            # drawing that ends inside a device pixel is blended with the next.
            near = [ref.at(x + dx, y + dy) for dx in range(w) for dy in (-2, -1, 0, 1, 2)]
            low = [min(c[i] for c in near) - 8 for i in range(3)]
            high = [max(c[i] for c in near) + 8 for i in range(3)]
            for sy in range(device(y), device(y + 1)):
                for sx in range(device(x), device(x + w)):
                    got = shot.at(sx, sy)
                    fails += not all(lo <= g <= hi for g, lo, hi in zip(got, low, high))
        report(fails == 0, f"seamless: the edge {name}, {fails} pixels of another colour")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
