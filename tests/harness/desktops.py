"""What runs on a private X server to make a desktop of it, and the session bus that every
desktop session has. Each part's log is `<part>.log` in the folder it is given."""
import os
import re
import subprocess

from harness.processes import HarnessError, logged, spawn, wait_for


def desktop_env(display, home, runtime):
    """The environment of the desktop's own programs: nothing of the caller's desktop."""
    return {"PATH": os.environ.get("PATH", "/usr/bin:/bin"), "HOME": home,
            "XDG_RUNTIME_DIR": runtime, "DISPLAY": display}


def start_openbox(folder, display, home, runtime):
    """The openbox window manager, which reparents each window into its frame and moves
    windows itself. Ready once it has announced itself on the root window."""
    log = os.path.join(folder, "openbox.log")
    wm = spawn(["openbox", "--sm-disable"], log, desktop_env(display, home, runtime))

    def announced():
        out = subprocess.run(["xprop", "-display", display, "-root", "_NET_SUPPORTING_WM_CHECK"],
                             capture_output=True, text=True).stdout
        return "window id" in out
    wait_for(announced, wm, 20, "openbox", log)
    return wm


def start_weston(folder, display, home, runtime, socket, width, height, pixman=False,
                 protocol_log=False, focus=False):
    """The weston compositor on its X11 back end, nested in the X server: its output is a
    window of width x height at 0,0 of the X screen, and Wayland clients reach it at
    `socket` in `runtime`. No configuration, no idle time (its lock screen would hide the
    windows of a long run).

    pixman: drawn in software by pixman, which reads a client's buffer until the next one
    comes; else its GL renderer, as on the usual desktops (without a graphics card, on
    Mesa's software rasteriser), which copies a buffer and hands it back.
    protocol_log: its log carries the protocol too (the "proto" scope): every event it
    sends a client.
    focus: with no window manager the X keyboard focus follows the pointer; given to
    weston's window, the keys go there all along, wherever the pointer is."""
    log = os.path.join(folder, "weston.log")
    command = ["weston", "--backend=x11-backend.so"] + (["--use-pixman"] if pixman else []) + [
        "--no-config", "--idle-time=0", f"--socket={socket}", f"--width={width}",
        f"--height={height}"] + (["--logger-scopes=log,proto"] if protocol_log else [])
    compositor = spawn(command, log, desktop_env(display, home, runtime))
    path = os.path.join(runtime, socket)

    # Ready once it listens and has started its shell (background and panel).
    def ready():
        if not os.path.exists(path):
            return False
        with open(log, errors="replace") as f:
            return re.search(r"launching.*desktop-shell", f.read()) is not None
    wait_for(ready, compositor, 20, "weston", log)
    if focus:
        with open(log, errors="replace") as f:
            window = re.search(r"x11 output .*, window id (\d+)$", f.read(), re.MULTILINE)
        if window is None:
            raise HarnessError("weston has no X window" + logged(log))
        subprocess.run(["xdotool", "windowfocus", "--sync", window.group(1)], check=True,
                       env=desktop_env(display, home, runtime))
    return compositor


def start_session_bus(folder, runner=()):
    """A private D-Bus session bus, as every desktop session has one: without it libdbus may
    start a bus of its own (with dbus-x11 installed) that writes into HOME. Its socket is
    `bus` in `folder`; `runner` is a command to start it under (to run it as another user).
    Returns its address and its process."""
    log = os.path.join(folder, "bus.log")
    socket = os.path.join(folder, "bus")
    bus = spawn([*runner, "dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--address=unix:path={socket}"], log, dict(os.environ))
    try:
        wait_for(lambda: os.path.exists(socket), bus, 5, "the session bus (dbus-daemon)", log)
    except HarnessError:
        bus.kill()
        raise
    return f"unix:path={socket}", bus
