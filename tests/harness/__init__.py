"""The harness that the tests driving the real executable, bench/startup and the screenshot
scripts share: private desktops to run the program on, the Windows session under Wine, and
the judges of what the screen shows.

Each step is written once. The servers are started here, in Python, which the start-up
measurement imports (bench/startup_bench) and the shell scripts reach through small
commands beside this file:

    serve        starts one part of a desktop (an X server, openbox, weston, a session bus)
                 and keeps it until it is sent SIGTERM; tests/harness/harness.sh wraps it
    wine-prefix  makes or cleans the template Wine prefix, copies it for one session and
                 ends that session; tests/harness/wine.sh wraps it
    wine-run     runs one Windows program in a throw-away copy of the template prefix

What only the shell scripts do (drive the window with xdotool, read pixels with
ImageMagick) is in harness.sh and wine.sh, and the judges are programs of their own
(contrast.py, readable.sh). Where the window's controls lie, as the tests press and
measure them, is written once, in window-geometry.txt, which both sides read.

    processes.py  starting, stopping and waiting for the harness's own processes
    x11.py        the X library through ctypes: is a display there, the close request
    xserver.py    Xvfb on a display number of its own, chosen under a lock
    desktops.py   openbox, weston nested in the X server, a D-Bus session bus
    wine.py       the Wine environment, the French locale, the prefix and its sessions
    geometry.py   window-geometry.txt: the window's and the screens' sizes, its points and
                  regions
"""
