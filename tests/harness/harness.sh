# shellcheck shell=bash
# Sourced by the process-level tests and by the screenshot scripts: what every test script
# does (its checks, its tools, its work folder and what it leaves), the parts of a private
# desktop, each started by tests/harness/serve (which bench/startup's Python shares), and
# what the scripts do with the window there, by the names of window-geometry.txt.
harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

# --- The test script -------------------------------------------------------------------

# A check that failed: said on a "FAIL:" line and counted in `failures`; the script goes on
# to its other checks and ends with 1 (see end_checks).
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# Ends the script after its checks: with 1 if any failed, else with "ok: $*".
end_checks() {
    [ "$failures" = 0 ] || exit 1
    echo "ok: $*"
}

# Skips the test (exit 77, which CTest reports as skipped) where one of the tools is not
# installed. With --needed first, a missing tool fails it instead: inside a root that
# scripts/root makes with those tools, a missing one is the root's fault.
require_tools() {
    local status=77 hint='' tool
    if [ "${1:-}" = --needed ]; then
        status=1 hint=" (scripts/setup installs it)"
        shift
    fi
    for tool in "$@"; do
        command -v "$tool" >/dev/null || { echo "missing $tool$hint"; exit "$status"; }
    done
}

# A work folder for the test (`work`) and, when the script ends however it ends, the end of
# everything it started there: the program (`app`), whatever the functions named in
# cleanup_hooks end (each is given the script's exit status), the desktop's parts, the
# folder.
cleanup_hooks=()
begin_test() {
    work=$(mktemp -d)
    app=
    trap end_test EXIT
}
end_test() {
    local status=$? hook
    for hook in "${cleanup_hooks[@]}"; do
        "$hook" "$status" || true
    done
    [ -z "${app:-}" ] || kill "$app" 2>/dev/null || true
    stop_server wm
    stop_server compositor
    stop_session_bus
    stop_xserver
    rm -rf "$work"
}

# --- The window's geometry (window-geometry.txt) ---------------------------------------

declare -gA layout_size=() layout_point=() layout_region=()
read_geometry() {
    local kind name a b c d _
    while read -r kind name a b c d _; do
        case "$kind" in
        size) layout_size[$name]="$a $b" ;;
        point) layout_point[$name]="$a $b" ;;
        region) layout_region[$name]="$a,$b,$c,$d" ;;
        esac
    done < <(grep -v '^#' "$harness_dir/window-geometry.txt")
}
read_geometry

# The point NAME of the window, as "X Y" in layout pixels. A name the file lacks is said on
# standard error, where a command substitution does not swallow it.
point() {
    [ -n "${layout_point[$1]:-}" ] || { echo "harness: no point $1 in window-geometry.txt" >&2; exit 2; }
    echo "${layout_point[$1]}"
}
# The region NAME, as "X,Y,W,H" (contrast.py's way).
region() {
    [ -n "${layout_region[$1]:-}" ] || { echo "harness: no region $1 in window-geometry.txt" >&2; exit 2; }
    echo "${layout_region[$1]}"
}
read -r window_w window_h <<<"${layout_size[window]}"
read -r screen_w screen_h <<<"${layout_size[screen]}"
read -r large_screen_w large_screen_h <<<"${layout_size[large-screen]}"

# Starts a part of a desktop in the background (see tests/harness/serve) and waits until it
# is ready; exports the variables that it gives (DISPLAY, DBUS_SESSION_BUS_ADDRESS). Sets the
# variable named $1 to the process id that stop_server ends. $2 is a folder for its logs, $3
# the part, its options follow. A part that could not start has said why on a "harness:"
# line: the script ends there.
serve_part() {
    local var=$1 folder=$2 part=$3
    shift 3
    local ready="$folder/$part.ready"
    rm -f "$ready"
    "$harness_dir/serve" "$part" "$folder" "$ready" "$@" &
    printf -v "$var" '%s' $!
    until [ -e "$ready" ]; do
        if ! kill -0 "${!var}" 2>/dev/null; then
            wait "${!var}" || true
            printf -v "$var" '%s' ''
            exit 1
        fi
        sleep 0.05
    done
    set -a
    # shellcheck source=/dev/null
    . "$ready"
    set +a
}

# Ends the background part whose process id the variable named $1 holds, waits for it to be
# gone and empties the variable. Waited for: a server still going away could take the
# socket of the next test's server, numbered the same, with it.
stop_server() {
    local pid=${!1:-}
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    fi
    printf -v "$1" '%s' ''
}

# Xvfb on a display of its own, so that parallel tests never meet: $1 is a folder for its
# files; its screen is the tests' (window-geometry.txt) unless xserver_screen says otherwise
# (use_large_screen, or a size of the test's own).
# Sets `xvfb`, xserver_w and xserver_h, and exports DISPLAY.
start_xserver() {
    local screen=${xserver_screen:-${screen_w}x$screen_h}
    xserver_w=${screen%x*} xserver_h=${screen#*x}
    serve_part xvfb "$1" xserver --screen "$screen"
}

# The next start_xserver's screen holds the window at 200 % (window-geometry.txt).
use_large_screen() {
    xserver_screen=${large_screen_w}x$large_screen_h
}

stop_xserver() {
    stop_server xvfb
}

# The openbox window manager on the X server: $1 a folder for its log, $2 its HOME, $3
# XDG_RUNTIME_DIR. Sets `wm`.
start_openbox() {
    serve_part wm "$1" openbox --home "$2" --runtime "$3"
}

# The weston compositor nested in the X server (see start_weston in desktops.py): $1 a folder
# for its log (weston.log), $2 its HOME, $3 XDG_RUNTIME_DIR, $4 its socket's name, $5 and
# $6 its output's size; --pixman, --protocol-log, --focus may follow. Sets `compositor`.
start_weston() {
    local folder=$1 home=$2 runtime=$3 socket=$4 width=$5 height=$6
    shift 6
    weston_log=$folder/weston.log
    serve_part compositor "$folder" weston --home "$home" --runtime "$runtime" \
        --socket "$socket" --width "$width" --height "$height" "$@"
}

# A private D-Bus session bus, as every desktop session has one, and exports its address.
# Without it libdbus may start a bus of its own (with dbus-x11 installed) that writes into
# HOME. $1 is a folder for its socket; a command to run it under may follow (to start it as
# another user). Sets `session_bus`.
start_session_bus() {
    local dir=$1
    shift
    serve_part session_bus "$dir" session-bus -- "$@"
}

stop_session_bus() {
    stop_server session_bus
}

# Waits up to 10 s for Vavavad's main window and sets `wid`; fails if the program started
# as $1 ends first. $2, "any", matches a window of any process: for a program started
# under a wrapper (dbus-run-session, Wine) whose process id is not the window's.
wait_for_main_window() {
    local by_pid=(--pid "$1")
    [ "${2:-}" = any ] && by_pid=()
    wid=
    for _ in $(seq 100); do
        wid=$(xdotool search "${by_pid[@]}" --onlyvisible --name 'Zidedizirev' 2>/dev/null | head -n 1 || true)
        [ -n "$wid" ] && break
        kill -0 "$1" 2>/dev/null || { echo "Vavavad ended before showing its window"; exit 1; }
        sleep 0.1
    done
    [ -n "$wid" ] || { echo "no window appeared"; exit 1; }
    sleep 0.3
}

# Waits up to 5 s for the program started as $1 to end, and fails unless it ends with 0.
expect_exit_zero() {
    local status=
    for _ in $(seq 50); do
        if ! kill -0 "$1" 2>/dev/null; then
            set +e
            wait "$1"
            status=$?
            set -e
            break
        fi
        sleep 0.1
    done
    [ -n "$status" ] || { echo "Vavavad did not end within 5 s"; exit 1; }
    [ "$status" = 0 ] || { echo "exit code $status"; exit 1; }
}

# The colour of the pixel at $2,$3 of the picture $1, as "r,g,b" (8 bits each).
pixel_at() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*,[0-9]*,[0-9]*\)).*/\1/p'
}

# --- The pointer and the window --------------------------------------------------------
#
# Every press is made only once the desktop has the pointer where the test put it. On X11
# the X server is that desktop. weston's X11 backend sometimes takes its first pointer
# position as 0,0 and then turns every later absolute move into a leave and an enter at
# 0,0, in streaks: so under weston (a compositor started by start_weston) every move onto a
# point comes from outside weston's output (which gives weston a fresh enter at the true
# place), and where weston has the pointer is read from the pointer events that it sends its
# clients, as its own protocol log shows them (--protocol-log). A move that is still lost
# after a few tries fails as what it is: the harness could not put the pointer there, not a
# fault of Vavavad.

# The window's display scale in percent, as the program draws it (QT_SCALE_FACTOR, Windows'
# display setting): layout pixels are scaled by it.
scale_percent=100

# The mouse out of the way, so that no pointer drawn by a compositor hides anything: under
# weston off its output altogether (its X screen is larger).
park_mouse() {
    xdotool mousemove $((xserver_w - 1)) $((xserver_h - 1))
}

# The window: sets win_x, win_y (its top left corner on the screen) and win_w, win_h; zeros
# where there is none. On X11 the server knows it: the window `wid`, or else the program's
# shown window. A Wayland client is never told where it is, so under weston the window is
# found on a shot of the screen ($work/shot.ppm) by its teal background, which nothing else
# there has.
locate_window() {
    local geometry window=${wid:-}
    if [ -n "${compositor:-}" ]; then
        import -window root "$work/shot.ppm"
        geometry=$(convert "$work/shot.ppm" -fill black +opaque 'rgb(0,128,128)' \
            -fill white -opaque 'rgb(0,128,128)' -trim -format '%w %h %X %Y' info: 2>/dev/null)
        read -r win_w win_h win_x win_y <<<"${geometry//+/}"
        return 0
    fi
    win_w=0 win_h=0 win_x=0 win_y=0
    [ -n "$window" ] ||
        window=$(xdotool search --onlyvisible --name Zidedizirev 2>/dev/null | head -n 1 || true)
    [ -n "$window" ] || return 0
    geometry=$(xdotool getwindowgeometry --shell "$window" 2>/dev/null) || return 0
    win_x=$(sed -n 's/^X=//p' <<<"$geometry")
    win_y=$(sed -n 's/^Y=//p' <<<"$geometry")
    win_w=$(sed -n 's/^WIDTH=//p' <<<"$geometry")
    win_h=$(sed -n 's/^HEIGHT=//p' <<<"$geometry")
}

# Layout pixels $1,$2 to screen pixels, from the window's corner as last located.
at() {
    echo $((win_x + $1 * scale_percent / 100)) $((win_y + $2 * scale_percent / 100))
}

# Where weston last put the pointer, as its latest enter or motion event: the client, the
# surface (for an enter; empty for a motion) and the position on that surface. Weston 14
# writes the client's process after its address, "client 0x55d0 (PID 812) ev ...".
weston_pointer() {
    local client='\] client (0x[0-9a-f]+)( \(PID [0-9]+\))?'
    grep -E "$client ev wl_pointer@[0-9]+\.(enter|motion)\(" "$weston_log" |
        tail -n 1 |
        sed -E -e "s/.*$client ev wl_pointer@[0-9]+\.enter\([0-9]+, (wl_surface@[0-9]+), ([-0-9.]+), ([-0-9.]+)\).*/\1 \3 \4 \5/" \
            -e "s/.*$client ev wl_pointer@[0-9]+\.motion\([0-9]+, ([-0-9.]+), ([-0-9.]+)\).*/\1 - \3 \4/"
}
# The client that draws weston's own background and panel.
weston_shell_client() {
    grep -m1 -E 'rq weston_desktop_shell@[0-9]+\.set_background' "$weston_log" |
        sed -E 's/.*\] client (0x[0-9a-f]+) .*/\1/'
}
# True when the desktop has the pointer at screen point $1,$2, which lies on Vavavad's window.
# Sets `pointer_seen` to what the desktop reports.
pointer_is_at() {
    local client surface px py
    if [ -z "${compositor:-}" ]; then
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
    local desktop=the\ X\ server
    [ -z "${compositor:-}" ] || desktop=weston
    for _ in 1 2 3 4; do
        if [ -n "${compositor:-}" ]; then
            park_mouse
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

# A click at $1,$2 of the window, in layout pixels. On X11 the window is located again
# first (it may have moved); under weston it is where it was last located.
click_at() {
    [ -n "${compositor:-}" ] || locate_window
    pointer_to $(at "$1" "$2")
    xdotool click 1
}

# --- What a person does with the window (the points of window-geometry.txt) ------------

# A click on the point NAME.
press() {
    click_at $(point "$1")
}
press_close() {
    press close
}
press_help() {
    press help
}

# Types $1 into the input box, over its whole text, as keys, and gives the program time to
# answer. A press beside the box would land on the window's teal, which moves the window.
type_into_input() {
    press input
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 50 "$1"
    sleep 0.7
}

# The close picture, and the program (`app`) ends with exit code 0.
close_app() {
    press_close
    expect_exit_zero "$app"
    app=
}

# What the qt6ct tool writes into the configuration folder $1 when the user picks the colour
# scheme file $2 with a custom palette ($3 true) or without one (false, the default palette).
qt6ct_config() {
    mkdir -p "$1/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=%s\nstyle=Fusion\n' \
        "$2" "$3" >"$1/qt6ct/new.conf"
    mv "$1/qt6ct/new.conf" "$1/qt6ct/qt6ct.conf"
}

# The judges: of a text's contrast on the screen, of a PE file's protections.
# shellcheck source=readable.sh
. "$harness_dir/readable.sh"
# shellcheck source=pe_protections.sh
. "$harness_dir/pe_protections.sh"
