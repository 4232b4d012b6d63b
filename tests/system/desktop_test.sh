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
for tool in "${tools[@]}"; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
done

scale=1
screen_w=1280
screen_h=1024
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
    screen_w=2560
    screen_h=2048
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

work=$(mktemp -d)
compositor=
wm=
app=
cleanup() {
    local status=$?
    if [ "$status" != 0 ] && [ -s "$work/stderr" ]; then
        echo "Vavavad's standard error:"
        head -n 60 "$work/stderr"
    fi
    [ -n "$app" ] && kill "$app" 2>/dev/null || true
    stop_server wm
    stop_server compositor
    stop_session_bus
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT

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
# pointer can leave the output and come back: see pointer_to.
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
    # weston itself has the pointer (see pointer_to). The keyboard focus on weston's window:
    # the tests take the pointer off it.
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
# The window: sets win_x, win_y (its top left corner on the screen) and win_w, win_h. On X11
# the server knows it. A Wayland client is never told where it is, so under weston the
# window is found on the screen by its teal background, which nothing else there has.
locate() {
    local geometry wid
    if [ "$desktop" = weston ]; then
        shot
        geometry=$(convert "$work/shot.ppm" -fill black +opaque 'rgb(0,128,128)' \
            -fill white -opaque 'rgb(0,128,128)' -trim -format '%w %h %X %Y' info: 2>/dev/null)
        read -r win_w win_h win_x win_y <<<"${geometry//+/}"
        return 0
    fi
    win_w=0 win_h=0 win_x=0 win_y=0
    wid=$(xdotool search --onlyvisible --name Zidedizirev 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] || return 0
    geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null) || return 0
    win_x=$(sed -n 's/^X=//p' <<<"$geometry")
    win_y=$(sed -n 's/^Y=//p' <<<"$geometry")
    win_w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    win_h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
}
expected_w=$((835 * scale))
expected_h=$((670 * scale))
# The mouse out of the way, so that no pointer drawn by the compositor hides anything: under
# weston off its output altogether.
park_mouse() {
    xdotool mousemove $((xserver_w - 1)) $((xserver_h - 1))
}
# Layout pixels to screen pixels, from the window's corner.
at() {
    echo $((win_x + $1 * scale)) $((win_y + $2 * scale))
}

# --- Where the desktop has the pointer -------------------------------------------------
#
# Every press is made only once the desktop under test has the pointer where the test put
# it. On X11 the X server is that desktop. weston's X11 backend sometimes takes its first
# pointer position as 0,0 and then turns every later absolute move into a leave and an
# enter at 0,0, in streaks: so under weston every move onto a point comes from outside
# weston's output (which gives weston a fresh enter at the true place), and where weston
# has the pointer is read from the pointer events that it sends its clients, as its own
# protocol log shows them. A move that is still lost after a few tries fails as what it
# is: the harness could not put the pointer there, not a fault of Vavavad.

# Where weston last put the pointer, as its latest enter or motion event: the client, the
# surface (for an enter; empty for a motion) and the position on that surface. Weston 14
# writes the client's process after its address, "client 0x55d0 (PID 812) ev ...".
weston_pointer() {
    local client='\] client (0x[0-9a-f]+)( \(PID [0-9]+\))?'
    grep -E "$client ev wl_pointer@[0-9]+\.(enter|motion)\(" "$work/weston.log" |
        tail -n 1 |
        sed -E -e "s/.*$client ev wl_pointer@[0-9]+\.enter\([0-9]+, (wl_surface@[0-9]+), ([-0-9.]+), ([-0-9.]+)\).*/\1 \3 \4 \5/" \
            -e "s/.*$client ev wl_pointer@[0-9]+\.motion\([0-9]+, ([-0-9.]+), ([-0-9.]+)\).*/\1 - \3 \4/"
}
# The client that draws weston's own background and panel.
weston_shell_client() {
    grep -m1 -E 'rq weston_desktop_shell@[0-9]+\.set_background' "$work/weston.log" |
        sed -E 's/.*\] client (0x[0-9a-f]+) .*/\1/'
}
# True when the desktop has the pointer at screen point $1,$2, which lies on Vavavad's window.
# Sets `pointer_seen` to what the desktop reports.
pointer_is_at() {
    local client surface px py
    if [ "$desktop" != weston ]; then
        pointer_seen=$(xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^[XY]=//p' | paste -sd,)
        [ "$pointer_seen" = "$1,$2" ]
        return
    fi
    read -r client surface px py <<<"$(weston_pointer)"
    if [ -z "$client" ]; then
        pointer_seen="nowhere yet"
    elif [ "$client" = "$(weston_shell_client)" ]; then
        pointer_seen="${px%.*},${py%.*} on its own background or panel"
    else
        pointer_seen="${px%.*},${py%.*} on a surface of Vavavad, whose window is at $win_x,$win_y"
    fi
    [ -n "$client" ] && [ "$client" != "$(weston_shell_client)" ] &&
        [ "${px%.*}" = $(($1 - win_x)) ] && [ "${py%.*}" = $(($2 - win_y)) ]
}
# Puts the pointer at screen point $1,$2 of Vavavad's window, and makes sure the desktop has
# it there.
pointer_to() {
    local try
    for try in 1 2 3 4; do
        if [ "$desktop" = weston ]; then
            xdotool mousemove $((xserver_w - 1)) $((xserver_h - 1))
            sleep 0.05
        fi
        xdotool mousemove "$1" "$2"
        for _ in $(seq 20); do
            pointer_is_at "$1" "$2" && return 0
            sleep 0.05
        done
        echo "harness: $desktop did not take the move to $1,$2 (it has the pointer at $pointer_seen); again" >&2
    done
    echo "harness: the pointer is not where the test put it: $desktop has it at $pointer_seen, not at $1,$2." \
        "The desktop lost the test's pointer moves; this says nothing of Vavavad."
    exit 1
}
click_at() {
    pointer_to $(at "$1" "$2")
    xdotool click 1
}
# A press at a point of the window, a travel of 50 pixels across and 50 down (or up, or to
# the left, where the window has no room: a compositor places it where it likes) in five
# steps, and the release. Sets travel_x, travel_y.
drag_from() {
    travel_x=50
    travel_y=50
    [ $((win_x + win_w + 60)) -le "$screen_w" ] || travel_x=-50
    [ $((win_y + win_h + 60)) -le "$screen_h" ] || travel_y=-50
    pointer_to $(at "$1" "$2")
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
        locate
        [ "$win_w" = "$expected_w" ] && [ "$win_h" = "$expected_h" ] && break
    done
    [ "$win_w" = "$expected_w" ] && [ "$win_h" = "$expected_h" ] ||
        { echo "no window of ${expected_w}x$expected_h (saw ${win_w}x$win_h)"; exit 1; }
    # Let it settle: the window manager may still be taking it in.
    sleep 0.3
    locate
}

# A click on the close picture, where the window was last located.
close_app() {
    # The close picture lies at 8,4 and is 27 pixels square.
    click_at 21 17
    expect_exit_zero "$app"
    app=
}

expect_moved_by() {
    local x0=$win_x y0=$win_y
    locate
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
        drag_from 100 40
        expect_moved_by "$travel_x" "$travel_y" "start $i"
        close_app
    done
    ;;
banner-drag)
    start_app
    click_at 339 148
    sleep 0.3
    park_mouse
    drag_from 380 40
    expect_moved_by "$travel_x" "$travel_y" "banner after a click into the input box"
    close_app
    ;;
panel)
    start_app
    # The white margin of the panel, left of the chart.
    drag_from 15 385
    expect_moved_by 0 0 "drag on the panel"
    close_app
    ;;
message-box)
    start_app
    click_at 339 148
    xdotool key ctrl+a
    xdotool type --delay 50 a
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
    for candidate in "700 40" "100 40" "5 600" "830 600"; do
        read -r cx cy <<<"$(at $candidate)"
        pixel=$(pixel_at "$work/shot.ppm" "$cx" "$cy")
        [ "$pixel" = 0,128,128 ] && { spot=$candidate; break; }
    done
    [ -n "$spot" ] || { echo "the box covers every spot tried on the window"; exit 1; }
    click_at $spot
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
    # "?" lies at 8,32 and is 25 pixels square.
    click_at 20 44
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
