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

require_tools Xvfb xdotool python3
begin_test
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

locate_window
echo "window $wid at $win_x,$win_y size ${win_w}x$win_h"
[ "$win_w" = "$window_w" ] && [ "$win_h" = "$window_h" ] || { echo "unexpected size"; exit 1; }
# Centred on the screen.
[ "$win_x" = $(((screen_w - window_w) / 2)) ] && [ "$win_y" = $(((screen_h - window_h) / 2)) ] ||
    { echo "not centred on the screen"; exit 1; }

case "$case_name" in
close-picture | arguments)
    press_close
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
