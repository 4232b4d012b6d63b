# Sourced by the process-level tests: a private X server, and the end of the program.

# Starts Xvfb on a display that the server numbers itself, so that parallel tests never
# meet. $1 is a folder for its files. Sets `xvfb` and exports DISPLAY.
start_xserver() {
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp >"$1/xvfb.log" 2>&1 3>"$1/display" &
    xvfb=$!
    for _ in $(seq 100); do
        [ -s "$1/display" ] && break
        sleep 0.05
    done
    [ -s "$1/display" ] || { echo "no X server could start"; exit 1; }
    export DISPLAY=":$(head -n 1 "$1/display")"
    for _ in $(seq 50); do xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done
    xdotool getdisplaygeometry >/dev/null 2>&1 || { echo "the X server does not answer"; exit 1; }
}

# The server is waited for: one still going away could take the socket of the next test's
# server, numbered the same, with it.
stop_xserver() {
    if [ -n "${xvfb:-}" ]; then
        kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
        xvfb=
    fi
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
