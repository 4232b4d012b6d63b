#!/usr/bin/env bash
# Starts the real Vavavad on a private X server and checks what a person sees from
# outside: it shows its window, ends with 0 when closed by its close picture or by the
# desktop's close request, ignores its command line, and writes nothing.
#   process_test.sh <path to Vavavad> <case>
# case: close-picture | close-request | arguments
set -euo pipefail
exe=$1
case_name=$2
harness=$(cd "$(dirname "$0")/../harness" && pwd)
# shellcheck source=../harness/harness.sh
. "$harness/harness.sh"

for tool in Xvfb xdotool python3; do
    command -v "$tool" >/dev/null || { echo "missing $tool"; exit 77; }
done

work=$(mktemp -d)
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    stop_session_bus
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT

start_xserver "$work"

home="$work/home"
mkdir -p "$home" "$work/runtime"
chmod 700 "$work/runtime"
start_session_bus "$work/runtime"
args=()
[ "$case_name" = arguments ] && args=(--help -style=windows /nonexistent/file "--lang=en" -platform offscreen)

# A clean environment: an empty HOME that must stay empty, and the working directory in it
# too, so that nothing could be written anywhere that counts without the test seeing it,
# and a session bus of its own, as a desktop session has.
# The sanitizers' settings pass through, for the sanitizer build of the suite.
(cd "$home" && env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" LANG=fr_FR.UTF-8 \
    XDG_RUNTIME_DIR="$work/runtime" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" \
    LSAN_OPTIONS="${LSAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    "$exe" "${args[@]}") &
app=$!

wait_for_main_window "$app"

eval "$(xdotool getwindowgeometry --shell "$wid")"
echo "window $wid at $X,$Y size ${WIDTH}x$HEIGHT"
[ "$WIDTH" = 835 ] && [ "$HEIGHT" = 670 ] || { echo "unexpected size"; exit 1; }
# Centred on the 1280 x 1024 screen.
[ "$X" = 222 ] && [ "$Y" = 177 ] || { echo "not centred on the screen"; exit 1; }

case "$case_name" in
close-picture | arguments)
    # The close picture lies at 8,4 and is 27 pixels square.
    xdotool mousemove --window "$wid" 21 17 click 1
    ;;
close-request)
    python3 "$harness/x11.py" close "$wid"
    ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac

expect_exit_zero "$app"
app=

written=$(find "$home" -mindepth 1 | head -n 5)
if [ -n "$written" ]; then
    echo "Vavavad wrote into HOME:"
    echo "$written"
    exit 1
fi
echo "ok: ended with 0, HOME left empty"
