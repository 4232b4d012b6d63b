"""The main window's geometry as the tests see it, read from window-geometry.txt beside
this file (harness.sh reads the same file): the window's and the tests' screens' sizes, the
points that the tests press and the regions that the judges of the window's pictures
(readable.sh, scaled.py) measure, in layout pixels.

    SIZES["screen"] == (1280, 1024)     POINTS["close"] == (21, 17)
    REGIONS["multiplier-band"] == (225, 257, 17, 83)
"""
import os

PATH = os.path.join(os.path.dirname(os.path.abspath(__file__)), "window-geometry.txt")


def read(path=PATH):
    """The file's sizes, points and regions, each a dict of name to numbers."""
    kinds = {"size": {}, "point": {}, "region": {}}
    with open(path) as f:
        for line in f:
            fields = line.split()
            if not fields or fields[0].startswith("#"):
                continue
            kinds[fields[0]][fields[1]] = tuple(int(n) for n in fields[2:-1])
    return kinds["size"], kinds["point"], kinds["region"]


SIZES, POINTS, REGIONS = read()
# The X screen the tests' desktops have, as Xvfb takes it.
SCREEN = "%dx%d" % SIZES["screen"]
