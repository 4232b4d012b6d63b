#!/usr/bin/env bash
# Starts the real Vavavad on one desktop and does one thing a person does there, with the
# mouse and the keyboard, judging by what the screen shows.
#   desktop_test.sh <path to Vavavad> <desktop> <check>
# desktop:
#   bare     a bare X server: nothing places, decorates or activates windows
#   openbox  an X server with the openbox window manager, which moves windows itself
#   weston   the weston compositor (nested in an X server), Vavavad on Qt's Wayland platform
# check:
#   first-drag   the first drag of a fresh start moves the window by the mouse's travel
#                (several fresh starts)
#   scaled-drag  the same at twice the scale
#   banner-drag  a drag of the banner after a click into the input box does the same
#   panel        a drag on the white panel does not move the window
#   message-box  the message box stays above the window after a click on the window, and
#                Return closes it
#   help         the first click on "?" gives the browser "<start folder>/Vavavad.html"
#   close        the close picture ends the program with 0
#   one-buffer   (weston) the window lives on one buffer: its repaint as it is activated,
#                right after its first frame, waits for the compositor to hand that frame's
#                buffer back rather than take a second one; and that repaint is made
# Every check ends with the close picture and an exit code of 0, an empty HOME, and nothing
# on the program's standard error.
set -euo pipefail
exe=$(realpath "$1")
desktop=$2
check=$3
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../harness/harness.sh
. "$here/../harness/harness.sh"

tools=(Xvfb xdotool xprop xwininfo import convert dbus-daemon realpath)
case "$desktop" in
bare) ;;
openbox) tools+=(openbox) ;;
weston) tools+=(weston) ;;
*)
    echo "unknown desktop $desktop"
    exit 2
    ;;
esac
require_tools "${tools[@]}"

scale=1
starts=1
case "$check" in
first-drag)
    # A window manager took the window in at its own pace, and the first drag jumped in
    # about half of the starts: eight starts there, fewer elsewhere.
    starts=4
    [ "$desktop" = openbox ] && starts=8
    ;;
scaled-drag)
    scale=2
    starts=1
    [ "$desktop" = openbox ] && starts=2
    ;;
banner-drag | panel | message-box | help | close) ;;
one-buffer)
    [ "$desktop" = weston ] || { echo "one-buffer is a Wayland check"; exit 2; }
    ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac

# The screen and the window at the scale.
scale_percent=$((100 * scale))
screen_w=$((screen_w * scale)) screen_h=$((screen_h * scale))
expected_w=$((window_w * scale)) expected_h=$((window_h * scale))

begin_test
# What the program said, when the check failed.
show_stderr() {
    if [ "$1" != 0 ] && [ -s "$work/stderr" ]; then
        echo "Vavavad's standard error:"
        head -n 60 "$work/stderr"
    fi
}
cleanup_hooks+=(show_stderr)

home="$work/home"
runtime="$work/runtime"
# The folder the program is started in, where it looks for its help page.
cwd="$work/dossier de départ"
mkdir -p "$home" "$runtime" "$cwd" "$work/desktop-home" "$work/bin"
chmod 700 "$runtime"
# The browser that the "?" button starts: it only notes what it was given.
cat >"$work/bin/iexplore.exe" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$work/iexplore.log"
EOF
chmod +x "$work/bin/iexplore.exe"

# Under weston the X screen is larger than weston's output (its window at 0,0), so that the
# pointer can leave the output and come back: see pointer_to in the harness.
xserver_w=$screen_w
xserver_h=$screen_h
[ "$desktop" = weston ] && xserver_w=$((screen_w + 64)) xserver_h=$((screen_h + 64))
xserver_screen="${xserver_w}x$xserver_h" start_xserver "$work"
start_session_bus "$runtime"

# The desktop, and what the program needs to reach it.
platform=(DISPLAY="$DISPLAY")
case "$desktop" in
openbox)
    start_openbox "$work" "$work/desktop-home" "$runtime"
    ;;
weston)
    socket="vavavad-test-$$"
    # Drawn in software by pixman, weston reads a client's buffer until the next one comes;
    # the buffer check wants the GL renderer of the usual desktops (here on Mesa's software
    # rasteriser), which copies a buffer and hands it back.
    renderer=(--pixman)
    [ "$check" = one-buffer ] && renderer=()
    # Its log carries the protocol: every pointer event it sends a client, which is where
    # weston itself has the pointer (see pointer_to in the harness). The keyboard focus on
    # weston's window: the tests take the pointer off it.
    start_weston "$work" "$work/desktop-home" "$runtime" "$socket" "$screen_w" "$screen_h" \
        "${renderer[@]}" --protocol-log --focus
    # Its shell (background and panel) takes a moment to draw.
    sleep 0.5
    platform=(QT_QPA_PLATFORM=wayland WAYLAND_DISPLAY="$socket")
    ;;
esac

sanitizer_vars=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name:-}" ] && sanitizer_vars+=("$name=${!name}")
done
scale_vars=()
[ "$scale" = 1 ] || scale_vars=(QT_SCALE_FACTOR="$scale")
# The Wayland library's log of every request and event, on the program's standard error.
[ "$check" = one-buffer ] && scale_vars+=(WAYLAND_DEBUG=client)

# --- What the screen shows -------------------------------------------------------------

# The whole screen (under weston: its output, which lies at 0,0 of the X screen).
shot() {
    import -window root "$work/shot.ppm"
}
# Pixels of one colour in the latest shot.
count_colour() {
    convert "$work/shot.ppm" -fill black +opaque "$1" -fill white -opaque "$1" \
        -format '%[fx:round(mean*w*h)]' info:
}
# --- The mouse ------------------------------------------------------------------------

# A press at the point $1 of the window, a travel of 50 pixels across and 50 down (or up,
# or to the left, where the window has no room: a compositor places it where it likes) in
# five steps, and the release. Sets travel_x, travel_y.
drag_from() {
    travel_x=50
    travel_y=50
    [ $((win_x + win_w + 60)) -le "$screen_w" ] || travel_x=-50
    [ $((win_y + win_h + 60)) -le "$screen_h" ] || travel_y=-50
    pointer_to $(at $(point "$1"))
    sleep 0.1
    xdotool mousedown 1
    sleep 0.15
    for _ in 1 2 3 4 5; do
        xdotool mousemove_relative -- $((travel_x / 5)) $((travel_y / 5))
        sleep 0.05
    done
    sleep 0.15
    xdotool mouseup 1
    sleep 0.3
    park_mouse
}

# --- The program -----------------------------------------------------------------------

start_app() {
    park_mouse
    (cd "$cwd" && exec env -i PATH="$work/bin:$PATH" HOME="$home" XDG_RUNTIME_DIR="$runtime" \
        DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" LANG=fr_FR.UTF-8 \
        "${platform[@]}" "${scale_vars[@]}" "${sanitizer_vars[@]}" "$exe" 2>>"$work/stderr") &
    app=$!
    for _ in $(seq 100); do
        sleep 0.1
        kill -0 "$app" 2>/dev/null || { echo "Vavavad ended before showing its window"; exit 1; }
        locate_window
        [ "$win_w" = "$expected_w" ] && [ "$win_h" = "$expected_h" ] && break
    done
    [ "$win_w" = "$expected_w" ] && [ "$win_h" = "$expected_h" ] ||
        { echo "no window of ${expected_w}x$expected_h (saw ${win_w}x$win_h)"; exit 1; }
    # Let it settle: the window manager may still be taking it in.
    sleep 0.3
    locate_window
}

expect_moved_by() {
    local x0=$win_x y0=$win_y
    locate_window
    [ "$win_w" = "$expected_w" ] && [ "$win_h" = "$expected_h" ] ||
        { echo "$3: the window is no longer whole on the screen (${win_w}x$win_h at $win_x,$win_y)"; exit 1; }
    if [ "$win_x" != $((x0 + $1)) ] || [ "$win_y" != $((y0 + $2)) ]; then
        echo "$3: the window went from $x0,$y0 to $win_x,$win_y; expected a move by $1,$2"
        exit 1
    fi
}

# The message box, by the colour of its face, which the main window hardly has.
box_face='rgb(239,239,239)'
box_threshold=$((5000 * scale * scale))
box_shown() {
    shot
    [ "$(count_colour "$box_face")" -gt "$box_threshold" ]
}
wait_box() {
    for _ in $(seq 40); do
        box_shown && return 0
        sleep 0.1
    done
    return 1
}
wait_no_box() {
    for _ in $(seq 40); do
        box_shown || return 0
        sleep 0.1
    done
    return 1
}

# --- The checks ------------------------------------------------------------------------

case "$check" in
first-drag | scaled-drag)
    # The teal strip between the close picture and the banner.
    for i in $(seq "$starts"); do
        start_app
        drag_from teal
        expect_moved_by "$travel_x" "$travel_y" "start $i"
        close_app
    done
    ;;
banner-drag)
    start_app
    press input
    sleep 0.3
    park_mouse
    drag_from banner
    expect_moved_by "$travel_x" "$travel_y" "banner after a click into the input box"
    close_app
    ;;
panel)
    start_app
    # The white margin of the panel, left of the chart.
    drag_from panel-margin
    expect_moved_by 0 0 "drag on the panel"
    close_app
    ;;
message-box)
    start_app
    type_into_input a
    park_mouse
    wait_box || { echo "no message box for the letter a"; exit 1; }
    if [ "$desktop" != weston ]; then
        # On X11 the box names the main window as the one it belongs to, and the program
        # may place it: centred on the screen. A window manager puts its frame where the
        # box asked to be, which leaves the box lower by the frame's title bar.
        main=$(xdotool search --onlyvisible --name Zidedizirev | head -n 1)
        box=
        for w in $(xdotool search --onlyvisible --name '^Vavavad$' 2>/dev/null); do
            [ "$(xdotool getwindowname "$w")" = Vavavad ] && box=$w
        done
        [ -n "$box" ] || { echo "no window captioned Vavavad"; exit 1; }
        owner=$(xprop -id "$box" WM_TRANSIENT_FOR | sed -n 's/.*window id # //p')
        [ -n "$owner" ] && [ $((owner)) = "$main" ] ||
            { echo "the box is transient for '$owner', not for the main window $main"; exit 1; }
        info=$(xwininfo -id "$box")
        X=$(sed -n 's/.*Absolute upper-left X: *//p' <<<"$info")
        Y=$(sed -n 's/.*Absolute upper-left Y: *//p' <<<"$info")
        WIDTH=$(sed -n 's/.*Width: *//p' <<<"$info")
        HEIGHT=$(sed -n 's/.*Height: *//p' <<<"$info")
        off_x=$((X + WIDTH / 2 - screen_w / 2))
        off_y=$((Y + HEIGHT / 2 - screen_h / 2))
        [ "${off_x#-}" -le 2 ] && [ "$off_y" -ge -2 ] && [ "$off_y" -le 30 ] ||
            { echo "the box is not centred on the screen (${WIDTH}x$HEIGHT at $X,$Y)"; exit 1; }
    fi
    # A click on the window where the box does not lie: on its teal, still showing.
    spot=
    for candidate in teal-top-right teal teal-left teal-right; do
        read -r cx cy <<<"$(at $(point "$candidate"))"
        pixel=$(pixel_at "$work/shot.ppm" "$cx" "$cy")
        [ "$pixel" = 0,128,128 ] && { spot=$candidate; break; }
    done
    [ -n "$spot" ] || { echo "the box covers every spot tried on the window"; exit 1; }
    press "$spot"
    sleep 0.5
    park_mouse
    sleep 0.3
    box_shown || { echo "after a click on the window the message box is no longer seen"; exit 1; }
    xdotool key Return
    wait_no_box || { echo "Return did not close the message box"; exit 1; }
    sleep 0.7
    box_shown && { echo "a message box came back after Return"; exit 1; }
    close_app
    ;;
help)
    start_app
    press_help
    for _ in $(seq 50); do
        [ -s "$work/iexplore.log" ] && break
        sleep 0.1
    done
    [ -s "$work/iexplore.log" ] || { echo "the browser was not started"; exit 1; }
    given=$(cat "$work/iexplore.log")
    [ "$given" = "$cwd/Vavavad.html" ] ||
        { echo "the browser was given '$given', not '$cwd/Vavavad.html'"; exit 1; }
    close_app
    ;;
close)
    start_app
    close_app
    ;;
one-buffer)
    # The compositor has to hand the first buffer back within the 100 ms that the program
    # waits for it; on a loaded machine it may not, and the start is tried again. There the
    # activation, its repaint and the frame handed back may also take seconds: they are
    # waited for.
    for attempt in 1 2 3; do
        start_app
        sleep 1
        for _ in $(seq 100); do
            status=0
            verdict=$(python3 "$here/buffers.py" "$work/stderr") || status=$?
            [ "$status" = 4 ] || break
            sleep 0.1
        done
        close_app
        # What remains is what the program itself wrote on its standard error.
        sed -i '/^\[ *[0-9]*\.[0-9]*\] /d' "$work/stderr"
        [ "$status" = 0 ] && break
        [ "$status" = 3 ] || { echo "$verdict"; exit 1; }
        echo "harness: start $attempt: $verdict" >&2
    done
    [ "$status" = 0 ] ||
        { echo "harness: in 3 starts weston never handed a buffer back in time: $verdict"; exit 1; }
    ;;
esac

written=$(find "$home" -mindepth 1 | head -n 5)
[ -z "$written" ] || { echo "Vavavad wrote into HOME:"; echo "$written"; exit 1; }
if [ -s "$work/stderr" ]; then
    echo "Vavavad wrote on its standard error:"
    head -n 20 "$work/stderr"
    exit 1
fi
echo "ok: $desktop: $check"
