#!/usr/bin/env python3
"""Vavavad as a screen reader meets it, through the desktop's accessibility bus.

Run inside a private session bus (atspi_test.sh does that):
    atspi_test.py <path to Vavavad> <at-spi bus launcher>
It starts the accessibility bus, then Vavavad with its bridge switched on, and checks:
  - the tree: one frame, the window, named by its title; no frame inside it; the close,
    help and site pictures are push buttons with their names, the close one can be pressed;
  - once the box has the focus the window is active, and typing a value into the box
    announces the whole result as the box's description, with its text;
  - both edit boxes answer every text question (text at, before and after each offset, for
    every boundary, and the string at each offset for every granularity), each within a
    time limit: a question that gets no answer fails the test instead of blocking it;
  - Ctrl+Q ends the program with exit code 0.
"""
import os
import select
import subprocess
import sys
import time

# The harness's geometry, read in place: no compiled copy left in the checkout.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
from harness.geometry import POINTS  # noqa: E402

TITLE = "Zidedizirev - Udaz Odaruvod"
INPUT = "Résistance en ohms"
STANDARD = "Valeur normalisée choisie"
TABLE = "Tableau des séries E3 à E96"
TYPED = "470"
SPOKEN = "Valeur normalisée 470 Ohms : jaune, violet, marron ; multiplicateur x10"
ANSWER_LIMIT = 5.0  # seconds for one text question

failures = []


def fail(message):
    print("FAIL:", message, flush=True)
    failures.append(message)


def wait_for(what, probe, seconds=15.0):
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        result = probe()
        if result:
            return result
        time.sleep(0.1)
    raise SystemExit("FAIL: %s did not come within %d s" % (what, seconds))


def application_of(pid):
    import pyatspi

    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid and app.childCount > 0:
                return app
        except Exception:  # an application going away meanwhile
            continue
    return None


def walk(node):
    for child in node:
        if child is None:
            continue
        yield child
        yield from walk(child)


# Roles are compared by their numbers, which the protocol fixes: their names are at-spi's
# to choose, and at-spi2-core 2.56 calls a push button "button".
def find(app, role, name):
    for node in walk(app):
        if node.getRole() == role and node.name == name:
            return node
    return None


def check_tree(app):
    from pyatspi import ROLE_FRAME, ROLE_PANEL, ROLE_PUSH_BUTTON, ROLE_TEXT

    frames = [node for node in walk(app) if node.getRole() == ROLE_FRAME]
    if len(frames) != 1 or frames[0].name != TITLE or frames[0].parent != app:
        fail("frames: %s" % [(f.name, f.parent.getRoleName()) for f in frames])
    buttons = {node.name: node for node in walk(app) if node.getRole() == ROLE_PUSH_BUTTON}
    if sorted(buttons) != ["Aide", "Fermer", "Site web"]:
        fail("push buttons: %s" % sorted(buttons))
    close = buttons.get("Fermer")
    if close is not None:
        action = close.queryAction()
        names = [action.getName(i) for i in range(action.nActions)]
        if "Press" not in names:
            fail("the close button's actions: %s" % names)
    for role, name in ((ROLE_TEXT, INPUT), (ROLE_TEXT, STANDARD), (ROLE_TEXT, TABLE),
                       (ROLE_PANEL, "")):
        if find(app, role, name) is None:
            fail("no %s named %r" % (role.value_nick, name))
    print("tree: one frame %r; buttons %s" % (TITLE, sorted(buttons)), flush=True)


def ask_everything(pid):
    """The child's part: every text question to both boxes, one line before and one after
    each, so that the parent sees which one got no answer."""
    import pyatspi
    from gi.repository import Atspi

    app = wait_for("the application", lambda: application_of(pid))
    string_questions = True
    for name in (INPUT, STANDARD):
        box = find(app, pyatspi.ROLE_TEXT, name)
        text = box.queryText()
        whole = text.getText(0, -1)
        length = len(whole)
        print("box %r holds %r" % (name, whole), flush=True)
        for offset in range(-1, length + 2):
            for boundary in range(7):
                for kind in ("Before", "At", "After"):
                    print("ask %s %r getText%sOffset(%d, %d)" % (name, whole, kind, offset, boundary),
                          flush=True)
                    got, start, end = getattr(text, "getText%sOffset" % kind)(offset, boundary)
                    in_text = 0 <= offset < length
                    if 0 <= start <= end <= length and got != whole[start:end]:
                        print("bad: %r is not the text from %d to %d" % (got, start, end))
                    elif kind == "At" and in_text and boundary == 0 and got != whole[offset]:
                        print("bad: character %r at %d" % (got, offset))
                    print("answer %r %d %d" % (got, start, end), flush=True)
            if not string_questions:
                continue
            for granularity in range(5):
                print("ask %s %r get_string_at_offset(%d, %d)" % (name, whole, offset, granularity),
                      flush=True)
                try:
                    answer = Atspi.Text.get_string_at_offset(box, offset, granularity)
                except Exception as error:
                    # The toolkit's bridge (6.4) turns this newer question down at once;
                    # an answer that never comes is what would fail.
                    print("note: the string-at-offset question is turned down: %s" % error,
                          flush=True)
                    string_questions = False
                    break
                print("answer %r %d %d" % (answer.content, answer.start_offset, answer.end_offset),
                      flush=True)
    print("done", flush=True)
    return 0


def run_questions(pid):
    """Asks everything in a child process and fails on the first question that stays
    unanswered for ANSWER_LIMIT seconds."""
    child = subprocess.Popen([sys.executable, __file__, "--ask", str(pid)], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, text=True, bufsize=1)
    asked = answered = 0
    last = ""
    try:
        while True:
            ready, _, _ = select.select([child.stdout], [], [], ANSWER_LIMIT)
            if not ready:
                fail("no answer within %.0f s to %s" % (ANSWER_LIMIT, last))
                return False
            line = child.stdout.readline()
            if not line:
                break
            line = line.rstrip("\n")
            if line.startswith("ask "):
                asked += 1
                last = line[4:]
            elif line.startswith("answer "):
                answered += 1
            elif line.startswith("bad") or line.startswith("Traceback") or "Error" in line:
                fail("%s: %s" % (last, line))
            elif line != "done":
                print(line, flush=True)
        if child.wait() != 0:
            fail("the questions ended with %d after %s" % (child.returncode, last))
        print("text questions: %d asked, %d answered" % (asked, answered), flush=True)
        return True
    finally:
        if child.poll() is None:
            child.kill()
            child.wait()


def type_and_listen(app, pid):
    import pyatspi
    from gi.repository import GLib

    heard = []

    def on_description(event):
        # What a screen reader speaks is the text that comes with the event (the toolkit
        # sends a first event with the object there instead, which a reader drops).
        if event.source is not None and event.source.name == INPUT and isinstance(
                event.any_data, str):
            heard.append(event.any_data)
            if heard[-1] == SPOKEN:
                GLib.timeout_add(200, stop)

    def stop():
        pyatspi.Registry.stop()
        return False

    window = wait_for("the window", lambda: subprocess.run(
        ["xdotool", "search", "--pid", str(pid), "--onlyvisible", "--name", "Zidedizirev"],
        capture_output=True, text=True).stdout.split())[0]

    def type_value():
        # Nothing activates the window on a bare X server: a click into the box gives it
        # the focus.
        x, y = POINTS["input"]
        subprocess.run(["xdotool", "mousemove", "--window", window, str(x), str(y), "click",
                        "1"], check=True)
        time.sleep(0.3)
        subprocess.run(["xdotool", "key", "ctrl+a"], check=True)
        subprocess.run(["xdotool", "type", "--delay", "60", TYPED], check=True)
        return False

    pyatspi.Registry.registerEventListener(on_description,
                                           "object:property-change:accessible-description")
    # The bridge learns of a new listener through the registry: give it that moment.
    GLib.timeout_add(700, type_value)
    GLib.timeout_add(15000, stop)
    pyatspi.Registry.start()
    pyatspi.Registry.deregisterEventListener(on_description,
                                             "object:property-change:accessible-description")
    print("descriptions heard: %s" % heard, flush=True)
    if not heard or heard[-1] != SPOKEN:
        fail("after typing %s the input box was not described as %r" % (TYPED, SPOKEN))
    # A reader speaks each change it is told: a result told twice is heard twice.
    repeated = [text for before, text in zip(heard, heard[1:]) if before == text]
    if repeated:
        fail("the input box's description was told twice in a row: %r" % repeated)
    box = find(app, pyatspi.ROLE_TEXT, INPUT)
    if box is None or box.queryText().getText(0, -1) != TYPED:
        fail("the input box does not hold %r" % TYPED)
    # A screen reader follows the focus only within the active window.
    frame = find(app, pyatspi.ROLE_FRAME, TITLE)
    if not frame.getState().contains(pyatspi.STATE_ACTIVE):
        fail("the window with the focus is not active")
    if not box.getState().contains(pyatspi.STATE_FOCUSED):
        fail("the input box has not the focus")


def main():
    if sys.argv[1] == "--ask":
        return ask_everything(int(sys.argv[2]))
    exe, launcher = sys.argv[1], sys.argv[2]
    bus = subprocess.Popen([launcher, "--launch-immediately"])
    app_process = None
    try:
        # Asked without starting it: the session would start a launcher of its own.
        wait_for("the accessibility bus", lambda: "true" in subprocess.run(
            ["dbus-send", "--session", "--print-reply", "--dest=org.freedesktop.DBus",
             "/org/freedesktop/DBus", "org.freedesktop.DBus.NameHasOwner", "string:org.a11y.Bus"],
            capture_output=True, text=True).stdout)
        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        app_process = subprocess.Popen([exe], env=environment, cwd=os.environ["HOME"])
        pid = app_process.pid
        app = wait_for("Vavavad on the accessibility bus", lambda: application_of(pid))
        check_tree(app)
        # A program stuck on a question answers nothing more: the rest would only fail
        # for the same reason.
        if not run_questions(pid):  # on the start texts
            return 1
        type_and_listen(app, pid)
        if not run_questions(pid):  # on the typed value and its result
            return 1
        if app_process.poll() is not None:
            fail("Vavavad ended by itself with %d" % app_process.returncode)
        else:
            subprocess.run(["xdotool", "key", "ctrl+q"], check=True)
            try:
                code = app_process.wait(timeout=5)
                if code != 0:
                    fail("Ctrl+Q ended Vavavad with %d" % code)
            except subprocess.TimeoutExpired:
                fail("Ctrl+Q did not end Vavavad within 5 s")
    finally:
        if app_process is not None and app_process.poll() is None:
            app_process.kill()
            app_process.wait()
        # Asked to end, the launcher ends the bus it started.
        bus.terminate()
        bus.wait()
    if failures:
        print("%d failure(s)" % len(failures))
        return 1
    print("ok")
    return 0


if __name__ == "__main__":
    sys.exit(main())
