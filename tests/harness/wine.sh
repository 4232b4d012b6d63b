# Sourced by the scripts that run the Windows build's Vavavad.exe under Wine on a private X
# server: the Windows tests of tests/system and scripts/screenshot-windows. The prefix, its
# copies and its sessions are tests/harness/wine-prefix's (wine.py); what is done here is
# what the scripts do in a session.
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

# A throw-away copy of the template prefix in $1, at $2/prefix, for this script's session:
# exports WINEPREFIX and the rest of what Wine runs with, and sets drive_c. Wine and what it
# runs get the French settings (through `french`); this shell keeps its own.
wine_session() {
    local assignments
    assignments=$("$harness_dir/wine-prefix" copy "$1" "$2/prefix") || { echo "$assignments"; exit 1; }
    eval "$assignments"
    drive_c=$WINEPREFIX/drive_c
}

french() {
    env "${french_settings[@]}" "$@"
}

# Ends the session: every process of it, and its server.
end_wine_session() {
    [ -z "${WINEPREFIX:-}" ] || "$harness_dir/wine-prefix" end "$WINEPREFIX"
}

# The value $2 under the registry key $1, as reg.exe prints it; empty if there is none.
reg_value() {
    french wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
}

# The desktop as the user has set it in Windows: the display scale in percent, $1 (Wine's
# LogPixels stands for it, read when a program starts), and sets `percent`.
set_scale() {
    french wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d $((96 * $1 / 100)) /f >/dev/null
    wineserver -w
    percent=$1
}
percent=100

# A dark colour scheme, as a Windows user sets it (dark-colours.reg).
use_dark_colours() {
    french wine reg import "$(winepath -w "$harness_dir/dark-colours.reg")" >/dev/null 2>&1 || true
    wineserver -w
    # A scheme that did not take would leave the light one, and a test would judge that.
    local tip
    tip=$(reg_value 'HKCU\Control Panel\Colors' InfoWindow)
    [ "$tip" = "60 60 60" ] || { echo "harness: the dark colours were not imported (InfoWindow \"$tip\")"; exit 1; }
}

# Starts Vavavad.exe, $1, in the folder $2, its output into $3, and waits for its window:
# sets `app` and `wid`.
start_program() {
    (cd "$2" && exec env "${french_settings[@]}" wine "$1") >>"$3" 2>&1 &
    app=$!
    # Wine's window carries no process id of the program's: any window of the private server.
    wait_for_main_window "$app" any
}

geometry() {
    eval "$(xdotool getwindowgeometry --shell "$wid")"
}

# The pointer to X,Y of the screen, and a check that the X server has it there: a press
# somewhere else would be the harness's fault, not the program's.
pointer_to() {
    xdotool mousemove --sync "$1" "$2"
    local at
    at=$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | tr '\n' ' ')
    [ "$at" = "$1 $2 " ] || { echo "harness: the pointer is at $at, not at $1,$2"; exit 1; }
}

# A click at X,Y of the window as laid out at 100 %, scaled to the display scale.
click_at() {
    geometry
    pointer_to $((X + $1 * percent / 100)) $((Y + $2 * percent / 100))
    xdotool click 1
}

# Types $1 into the input box (289,51 on the panel, which starts at 10,85 of the window;
# 88 x 24), over its whole text, as keys. A press beside it would land on the window's teal
# and start Windows' move loop instead.
type_into_box() {
    click_at 339 148
    sleep 0.3
    xdotool key ctrl+a
    xdotool type --delay 50 "$1"
    sleep 0.7
}

# The close picture (8,4 of the window, 27 x 27): the program ends with exit code 0.
close_program() {
    click_at 21 17
    expect_exit_zero "$app"
    app=
}
