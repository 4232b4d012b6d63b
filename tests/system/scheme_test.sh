#!/usr/bin/env bash
# Starts the real Vavavad under qt6ct, the Qt theme of many desktops, types 4,7 (the gold
# multiplier band) and measures a screenshot under qt6ct's bundled dark scheme "darker":
# the texts must stand out from what they are painted on, and the gold band and the value
# box must be light.
#   scheme_test.sh <path to Vavavad> <case> [folder to keep the screenshot in]
# case: darker  - the scheme is chosen before Vavavad starts
#       changed - Vavavad starts under the default palette and the user picks the scheme
#                 while it runs
set -euo pipefail
exe=$(realpath "$1")
case_name=$2
keep=${3:-}
harness=$(cd "$(dirname "$0")/../harness" && pwd)
# shellcheck source=../harness/harness.sh
. "$harness/harness.sh"

scheme=/usr/share/qt6ct/colors/darker.conf
require_tools Xvfb xdotool import python3 dbus-run-session
[ -r "$scheme" ] || { echo "qt6ct and its colour schemes are not installed"; exit 77; }

begin_test
# The program, its session bus and anything else they started: the program's own session.
end_session() {
    [ -z "$app" ] || kill -- "-$app" 2>/dev/null || true
    app=
}
cleanup_hooks+=(end_session)

start_xserver "$work"

home="$work/home"
runtime="$work/runtime"
config="$work/config"
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
# The user picks "darker" with a custom palette (or without, the default palette).
case "$case_name" in
darker) qt6ct_config "$config" "$scheme" true ;;
changed) qt6ct_config "$config" "$scheme" false ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac

# A desktop session: its own session bus, the theme named by the environment, French
# settings, and an empty HOME that must stay empty. A session of its own, so that the bus
# goes with the program if the test has to end it.
(cd "$home" && exec setsid env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" LANG=fr_FR.UTF-8 \
    XDG_RUNTIME_DIR="$runtime" XDG_CONFIG_HOME="$config" QT_QPA_PLATFORMTHEME=qt6ct \
    ASAN_OPTIONS="${ASAN_OPTIONS:-}" LSAN_OPTIONS="${LSAN_OPTIONS:-}" \
    UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" \
    dbus-run-session -- "$exe") &
app=$!

wait_for_main_window "$app" any

type_into_input '4,7'

# Fills measured in the window: the gold band shows which palette Vavavad has taken.
fills() {
    import -window "$wid" -depth 8 "$work/shot.ppm"
    python3 "$harness/contrast.py" "$work/shot.ppm" $(readable_fills)
}
if [ "$case_name" = changed ]; then
    before=$(fills)
    echo "before the change: $(echo "$before" | head -n 1)"
    qt6ct_config "$config" "$scheme" true
    # qt6ct applies a changed file a few seconds later; the band turns from the default
    # palette's tooltip colour to what stands in for the dark one.
    for _ in $(seq 100); do
        [ "$(fills | head -n 1)" != "$(echo "$before" | head -n 1)" ] && break
        sleep 0.1
    done
    [ "$(fills | head -n 1)" != "$(echo "$before" | head -n 1)" ] ||
        { echo "FAIL: the change of scheme was not followed within 10 s"; exit 1; }
    sleep 0.3
fi
import -window "$wid" "$work/shot.png"
import -window "$wid" -depth 8 "$work/shot.ppm"
[ -z "$keep" ] || cp "$work/shot.png" "$keep/"

judge_readable "$work/shot.ppm"

close_app

written=$(find "$home" -mindepth 1 | head -n 5)
[ -z "$written" ] || fail "Vavavad wrote into HOME:"$'\n'"$written"
end_checks "texts readable, gold band and value box light under the dark scheme"
