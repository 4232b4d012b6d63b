# Sourced by the tests that drive the real executable and by the screenshot scripts: the
# parts of a private desktop, each started by tests/harness/serve (which bench/startup's
# Python shares), and what the scripts do with the window there.
harness_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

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
# files; its screen is 1280x1024 unless xserver_screen says otherwise. Sets `xvfb` and
# exports DISPLAY.
start_xserver() {
    serve_part xvfb "$1" xserver --screen "${xserver_screen:-1280x1024}"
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

# Selects the text of the input box (299,136 in the window $1) and types $2 over it.
type_over_input() {
    xdotool mousemove --window "$1" 340 150 click --repeat 3 1 type --delay 30 "$2"
}

# What the qt6ct tool writes into the configuration folder $1 when the user picks the colour
# scheme file $2 with a custom palette ($3 true) or without one (false, the default palette).
qt6ct_config() {
    mkdir -p "$1/qt6ct"
    printf '[Appearance]\ncolor_scheme_path=%s\ncustom_palette=%s\nstyle=Fusion\n' \
        "$2" "$3" >"$1/qt6ct/new.conf"
    mv "$1/qt6ct/new.conf" "$1/qt6ct/qt6ct.conf"
}
