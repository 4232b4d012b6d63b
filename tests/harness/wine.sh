# Sourced by the scripts that run the Windows build's Vavavad.exe under Wine on a private X
# server: the Windows tests of tests/system and scripts/screenshot-windows. The prefix, its
# copies and its sessions are tests/harness/wine-prefix's (wine.py); what is done here is
# what the scripts do in a session.
# shellcheck source=harness.sh
. "$(dirname "${BASH_SOURCE[0]}")/harness.sh"

# A test's session: a throw-away copy of the template prefix $1 in the test's work folder
# (begin_test), ended with everything the test started when the script ends.
begin_wine_test() {
    begin_test
    cleanup_hooks+=(end_wine_session)
    wine_session "$1" "$work"
}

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
# LogPixels stands for it, read when a program starts), and sets scale_percent, by which the
# harness's clicks are scaled.
set_scale() {
    french wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d $((96 * $1 / 100)) /f >/dev/null
    wineserver -w
    scale_percent=$1
}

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

# The "?" button gives the help page's path, $1, to the browser stand-in.
check_help() {
    press_help
    for _ in $(seq 50); do
        [ -s "$drive_c/iexplore.log" ] && break
        sleep 0.1
    done
    sleep 0.5
    if [ ! -s "$drive_c/iexplore.log" ]; then
        fail "iexplore.exe was not started"
    else
        local got
        got=$(cat "$drive_c/iexplore.log")
        echo "iexplore.exe got: $got"
        [ "$got" = "$1" ] || fail "iexplore.exe got \"$got\", not \"$1\""
    fi
}
