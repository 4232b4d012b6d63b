# Sourced by the process-level tests: a private X server, and the end of the program.

# Starts Xvfb on a display of its own, so that parallel tests never meet. $1 is a folder
# for its files. Sets `xvfb` and exports DISPLAY.
#
# The number is chosen here, under a lock that all the tests share: with -displayfd two
# servers starting at the same moment could both settle on one number, and the one that
# lost went on without a socket. A number whose lock file or socket is there is passed
# over (another server of this machine, or one still going away); a server that cannot
# start on its number is given the next one. -noreset: by default the server starts
# itself over each time its last client leaves (the readiness probe here, for one), and a
# program connecting at that moment is turned away.
start_xserver() {
    local n lockdir=${TMPDIR:-/tmp}
    exec 9>"$lockdir/vavavad-tests-xserver.lock"
    flock 9
    for n in $(seq 140 299); do
        [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
        Xvfb ":$n" -screen 0 "${xserver_screen:-1280x1024}x24" -nolisten tcp -noreset >"$1/xvfb.log" 2>&1 &
        xvfb=$!
        export DISPLAY=":$n"
        for _ in $(seq 100); do
            kill -0 "$xvfb" 2>/dev/null || break
            xdotool getdisplaygeometry >/dev/null 2>&1 && break
            sleep 0.05
        done
        if kill -0 "$xvfb" 2>/dev/null && xdotool getdisplaygeometry >/dev/null 2>&1; then
            flock -u 9
            exec 9>&-
            return 0
        fi
        kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
        xvfb=
    done
    flock -u 9
    exec 9>&-
    echo "harness: no X server (Xvfb) could start"
    cat "$1/xvfb.log"
    exit 1
}

# Ends the background server whose process id the variable named $1 holds, waits for it to
# be gone and empties the variable. Waited for: a server still going away could take the
# socket of the next test's server, numbered the same, with it.
stop_server() {
    local pid=${!1:-}
    if [ -n "$pid" ]; then
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null || true
    fi
    printf -v "$1" '%s' ''
}

stop_xserver() {
    stop_server xvfb
}

# Waits up to 10 s for Vavavad's main window and sets `wid`; fails if the program started
# as $1 ends first. $2, "any", matches a window of any process: for a program started
# under a wrapper (dbus-run-session) whose process id is not the window's.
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

# Starts a private D-Bus session bus, as every desktop session has one, and exports its
# address. Without it libdbus may start a bus of its own (with dbus-x11 installed) that
# writes into HOME. $1 is a folder for its socket; a command to run it under may follow
# (to start it as another user). Sets `session_bus`.
start_session_bus() {
    local dir=$1
    shift
    "$@" dbus-daemon --session --nofork --nopidfile --address="unix:path=$dir/bus" \
        >"$dir/bus.log" 2>&1 &
    session_bus=$!
    export DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus"
    for _ in $(seq 100); do
        [ -S "$dir/bus" ] && return 0
        kill -0 "$session_bus" 2>/dev/null || break
        sleep 0.05
    done
    echo "harness: the session bus (dbus-daemon) did not start"
    cat "$dir/bus.log"
    exit 1
}

stop_session_bus() {
    stop_server session_bus
}
