# Sourced by the Windows tests that drive Vavavad.exe (windows_program.sh,
# windows_installer.sh): a session of their own on a private X server, and the checks they
# share.
# shellcheck source=../harness/wine.sh
. "$(dirname "${BASH_SOURCE[0]}")/../harness/wine.sh"

# A throw-away copy of the template prefix $1 in a work folder of this test's (`work`),
# removed with everything the test started when the script ends.
begin() {
    work=$(mktemp -d)
    app=
    trap cleanup EXIT
    wine_session "$1" "$work"
}
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    end_wine_session
    stop_xserver
    rm -rf "$work"
}

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# The "?" button (8,32 of the window, 25 x 25) gives the help page's path, $1, to the
# browser stand-in.
check_help() {
    click_at 20 44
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
