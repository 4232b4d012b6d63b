#!/usr/bin/env bash
# Starts the real Vavavad on a private X server and a private session bus with the desktop's
# accessibility bus and registry, and checks through the real bridge what a screen reader
# gets: the tree of the window, the description of the result after typing, and an answer
# to every text question about the two edit boxes, each within a time limit.
#   atspi_test.sh <path to Vavavad>
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../harness/harness.sh
. "$here/../harness/harness.sh"

launcher=/usr/libexec/at-spi-bus-launcher
require_tools Xvfb xdotool dbus-run-session "$launcher" /usr/libexec/at-spi2-registryd
# The bindings come with the system's own Python, which need not be the first on PATH.
python=
for candidate in python3 /usr/bin/python3; do
    if command -v "$candidate" >/dev/null && "$candidate" -c 'import pyatspi' 2>/dev/null; then
        python=$candidate
        break
    fi
done
[ -n "$python" ] || { echo "missing python3-pyatspi"; exit 77; }

begin_test
# Whatever the session started and left behind (a bus daemon, the registry) is found by the
# private runtime folder in its environment, and ended by its process id.
leftovers() {
    local environ
    for environ in /proc/[0-9]*/environ; do
        if grep -qzx "XDG_RUNTIME_DIR=$work/runtime" "$environ" 2>/dev/null; then
            environ=${environ#/proc/}
            echo "${environ%/environ}"
        fi
    done
}
end_leftovers() {
    local pid
    for pid in $(leftovers); do
        kill "$pid" 2>/dev/null || true
    done
}
cleanup_hooks+=(end_leftovers)
start_xserver "$work"
mkdir -p "$work/home" "$work/runtime"
chmod 700 "$work/runtime"

# Everything that talks on the bus runs inside one private session, in a clean
# environment: nothing of the machine's own desktop is reached or written to. The output
# goes to a file: a daemon that outlived the session would hold a pipe open.
set +e
env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$work/home" XDG_RUNTIME_DIR="$work/runtime" \
    LANG=C.UTF-8 ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    dbus-run-session -- "$python" -u "$here/atspi_test.py" "$exe" "$launcher" \
    >"$work/session.log" 2>&1
status=$?
set -e
grep -v 'Failed to set fd limit' "$work/session.log" || true
exit "$status"
