#!/usr/bin/env python3
"""Measures colours in a screenshot as a reader's eye would judge them.

    contrast.py shot.ppm NAME:X,Y,W,H[:KIND] ...

Reads a binary PPM (P6, 8 bits) and prints one line per region, in window pixels:
- text (the default): the region's background is its most frequent colour, the text is
  the pixel that stands out most from it; prints their contrast ratio and the relative
  luminance of the background.
- fill: prints the relative luminance of the region's most frequent colour and how many
  pixels differ from it.
Luminance and contrast ratio are computed as for the web's accessibility guidelines."""
import sys
from collections import Counter


def read_ppm(path):
    with open(path, "rb") as f:
        data = f.read()
    fields = []
    pos = 0
    while len(fields) < 4:
        while data[pos:pos + 1].isspace():
            pos += 1
        if data[pos:pos + 1] == b"#":
            pos = data.index(b"\n", pos)
            continue
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        sys.exit("not an 8-bit P6 picture")
    width, height = int(fields[1]), int(fields[2])
    return width, height, data[pos + 1:]


def channel(c):
    c /= 255.0
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def luminance(rgb):
    r, g, b = rgb
    return 0.2126 * channel(r) + 0.7152 * channel(g) + 0.0722 * channel(b)


def contrast(a, b):
    la, lb = sorted((luminance(a), luminance(b)), reverse=True)
    return (la + 0.05) / (lb + 0.05)


def hexed(rgb):
    return "#%02x%02x%02x" % rgb


def main():
    width, height, pixels = read_ppm(sys.argv[1])
    for spec in sys.argv[2:]:
        parts = spec.split(":")
        name, (x, y, w, h) = parts[0], map(int, parts[1].split(","))
        kind = parts[2] if len(parts) > 2 else "text"
        if x < 0 or y < 0 or x + w > width or y + h > height:
            sys.exit(f"{name}: region outside the picture")
        region = []
        for row in range(y, y + h):
            start = (row * width + x) * 3
            line = pixels[start:start + w * 3]
            region += [tuple(line[i:i + 3]) for i in range(0, len(line), 3)]
        background = Counter(region).most_common(1)[0][0]
        if kind == "fill":
            off = sum(1 for p in region if p != background)
            print(f"{name} fill {hexed(background)} luminance {luminance(background):.3f} "
                  f"off {off}")
        else:
            text = max(region, key=lambda p: contrast(p, background))
            print(f"{name} text {hexed(text)} on {hexed(background)} "
                  f"contrast {contrast(text, background):.2f} "
                  f"surface {luminance(background):.3f}")


if __name__ == "__main__":
    main()
