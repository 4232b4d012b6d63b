#!/usr/bin/env bash
# Starts the Windows build's Vavavad.exe under Wine, in a throw-away copy of the template
# prefix on a private X server, and checks CHECK with the mouse and the keyboard:
#   windows_program_test.sh TEMPLATE EXE CHECK [UIAUTOMATION_STANDIN QT_VERSION | CLIENT]
# CHECK: window, typing, drag, help-accented, help-cyrillic, close, scale-125, scale-150,
# scale-200, dark, announce (with the stand-in for Windows' UI Automation core as the fourth
# argument, Qt's version as the fifth), uia-tree (with the UI Automation client). Every check
# ends with the close picture: the program ends at once, with exit code 0, having written
# nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../harness/wine.sh
. "$here/../harness/wine.sh"
begin_wine_test "$1"
exe=$2 check=$3

# The folder the program starts in; the help page is looked for there.
case "$check" in
help-cyrillic)
    # Outside code page 1252: the ANSI text of a French Windows cannot hold it.
    folder_name='Резисторы'
    ;;
*)
    folder_name='Résistances'
    ;;
esac
start=$drive_c/$folder_name
mkdir -p "$start"
cp "$(dirname "$exe")/Vavavad.html" "$start/"

if [ "$check" = announce ]; then
    # What a screen reader gets, caught on its way to UI Automation: the stand-in takes the
    # place of Windows' library where the toolkit loads it from, and Wine takes it over its
    # own. Qt 6.4 loads it from the system folder alone; Qt 6.8 by its name, from the
    # program's folder first, so the program runs from a folder of its own with the
    # stand-in beside it.
    cp "$4" "$drive_c/windows/system32/UIAutomationCore.dll"
    mkdir -p "$drive_c/Vavavad"
    cp "$exe" "$drive_c/Vavavad/Vavavad.exe"
    cp "$4" "$drive_c/Vavavad/UIAutomationCore.dll"
    exe=$drive_c/Vavavad/Vavavad.exe
    export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;uiautomationcore=n"
    uia_log=$drive_c/uiautomation.log
fi

# The dark check under a dark Windows colour scheme; the others under Wine's own light one.
[ "$check" != dark ] || use_dark_colours
case "$check" in scale-*) use_large_screen ;; esac
start_xserver "$work"
# Everything that the run may write is newer than this.
sleep 1
touch "$work/stamp"
sleep 1

start_program "$exe" "$start" "$work/wine.log"

# The colour of the pixel at X,Y of the window, as "r,g,b".
pixel() {
    import -window "$wid" -depth 8 "$work/shot.ppm"
    pixel_at "$work/shot.ppm" "$1" "$2"
}

case "$check" in
window)
    locate_window
    echo "window at $win_x,$win_y, ${win_w}x$win_h"
    [ "$win_w" = "$window_w" ] && [ "$win_h" = "$window_h" ] ||
        fail "the window is ${win_w}x$win_h, not ${window_w}x$window_h"
    # Centred on the screen (rounded either way across).
    centre_x=$(((screen_w - window_w) / 2)) centre_y=$(((screen_h - window_h) / 2))
    [ $((win_x - centre_x)) -ge 0 ] && [ $((win_x - centre_x)) -le 1 ] &&
        [ "$win_y" = "$centre_y" ] ||
        fail "the window is at $win_x,$win_y, not centred at $centre_x,$centre_y"
    ;;
typing)
    type_into_input '4,7'
    # Yellow (4) and violet (7), and gold (x0.1) in the desktop's tooltip colour where that
    # is light: the prefix's own (Wine's light theme has white; the toolkit's default,
    # 255,255,220, would mean that the desktop's was not read). Before the typing the bands
    # were blue, grey and red (6800).
    tooltip=$(reg_value 'HKCU\Control Panel\Colors' InfoWindow | tr ' ' ,)
    declare -A wanted=([first]="255,255,0" [second]="128,0,128" [multiplier]="$tooltip")
    for band in first second multiplier; do
        got=$(pixel $(point "$band-band"))
        echo "$band band: $got"
        [ "$got" = "${wanted[$band]}" ] || fail "the $band band is $got, not ${wanted[$band]}"
    done
    ;;
drag)
    # Pressed on the teal background, moved by 137,-61, released.
    locate_window
    x0=$win_x y0=$win_y
    read -r tx ty <<<"$(at $(point teal))"
    pointer_to "$tx" "$ty"
    xdotool mousedown 1
    sleep 0.3
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --sync $((tx + 137 * step / 8)) $((ty - 61 * step / 8))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
    locate_window
    echo "moved from $x0,$y0 to $win_x,$win_y"
    if [ "$win_x,$win_y" != "$((x0 + 137)),$((y0 - 61))" ]; then
        # Whether the move loop still runs: then it missed the release, which Wine can do
        # when the release comes before the loop starts. That is the harness's timing.
        before="$win_x,$win_y"
        xdotool mousemove_relative --sync 5 5
        sleep 0.3
        locate_window
        if [ "$win_x,$win_y" != "$before" ]; then
            echo "harness: Wine's move loop missed the release and still follows the mouse"
            exit 1
        fi
        fail "the window moved to $before, not by the mouse's travel to $((x0 + 137)),$((y0 - 61))"
    fi
    ;;
help-accented | help-cyrillic)
    # The working folder as Windows writes it, then the page's name with its slash.
    check_help "C:\\$folder_name/Vavavad.html"
    ;;
scale-125 | scale-150 | scale-200)
    # The window as it is at 100 %, then at the display scale (Wine's LogPixels stands for
    # Windows' setting, read when a program starts); scaled.py compares the two.
    import -window "$wid" -depth 8 "$work/ref.ppm"
    close_app
    wineserver -w
    set_scale "${check#scale-}"
    start_program "$exe" "$start" "$work/wine.log"
    import -window "$wid" -depth 8 "$work/shot.ppm"
    python3 "$here/scaled.py" "$work/ref.ppm" "$work/shot.ppm" "$(echo "$scale_percent" | sed 's/..$/.&/')" \
        "$(dirname "$exe")/ui/rasters/pictures" ||
        fail "the window at $scale_percent % is not the one at 100 %, scaled"
    ;;
dark)
    # Under a dark Windows colour scheme, as under a dark desktop theme on Linux: every
    # text stands out from its ground, on the window's own light surfaces. 4,7 typed first:
    # the gold band is the tooltip colour, where that is light.
    type_into_input '4,7'
    import -window "$wid" -depth 8 "$work/shot.ppm"
    judge_readable "$work/shot.ppm"
    ;;
announce)
    # A screen reader meets the window: it asks for its UI Automation root, which starts
    # the toolkit's bridge.
    title=$(xdotool getwindowname "$wid")
    french wine rundll32 'C:\windows\system32\UIAutomationCore.dll,AskForRoot' "$title" \
        >>"$work/wine.log" 2>&1
    grep -qxF "asked $title answered" "$uia_log" ||
        { echo "harness: the window \"$title\" did not answer the request for its root"; exit 1; }
    spoken() {
        sed -n 's/^notification [0-9]* [0-9]* Résistance en ohms|//p' "$uia_log"
    }
    # Each step, what it newly told, one sentence a line ("" for nothing).
    heard_after() {
        local before
        before=$(spoken | wc -l)
        "$@"
        sleep 0.5
        spoken | tail -n +$((before + 1))
    }
    expect_heard() {
        local what=$1 got=$2 wanted=$3
        echo "$what: ${got:-(nothing)}"
        [ "$got" = "$wanted" ] || fail "$what told \"$got\", not \"$wanted\""
    }
    s47='Valeur normalisée 4,7 Ohms : jaune, violet, or ; multiplicateur x0,1'
    # "4" (3,9 in E12), "4," (the same), "4,7".
    expect_heard "typing 4,7" "$(heard_after type_into_input '4,7')" \
        "Valeur normalisée 3,9 Ohms : orange, blanc, or ; multiplicateur x0,1
$s47"
    # The same value again: 4,70, then Enter.
    expect_heard "a 0 after 4,7, then Enter" "$(heard_after xdotool key End 0 Return)" ""
    # E24 has 4,7 too: the sentence stays.
    expect_heard "E24 after 4,7" "$(heard_after press e24)" ""
    expect_heard "typing 1,6 in E24" "$(heard_after type_into_input '1,6')" \
        "Valeur normalisée 1 Ohm : marron, noir, or ; multiplicateur x0,1
Valeur normalisée 1,6 Ohm : marron, bleu, or ; multiplicateur x0,1"
    # E12 has 1,5 there: one more.
    expect_heard "E12 after 1,6" "$(heard_after press e12)" \
        "Valeur normalisée 1,5 Ohm : marron, vert, or ; multiplicateur x0,1"
    # How a reader treats a notification that comes before the last is spoken, as the
    # toolkit asks for it: Qt 6.4's bridge raises "important, most recent" (1), the newer
    # replaces it, so fast typing is not read back key by key; Qt 6.8's announcement has
    # "all" (2), each spoken in turn.
    case "$5" in
    6.[0-7].*) wanted_processing="1 " ;;
    *) wanted_processing="2 " ;;
    esac
    processing=$(sed -n 's/^notification [0-9]* \([0-9]*\) .*/\1/p' "$uia_log" | sort -u | tr '\n' ' ')
    echo "notification processing: $processing"
    [ "$processing" = "$wanted_processing" ] ||
        fail "notifications with the processing $processing, not $wanted_processing(Qt $5)"
    ;;
uia-tree)
    # What a screen reader finds when it walks the window, through Wine's own UI
    # Automation core (Wine 10's walks a Qt window whole; Wine 8's stopped at the window):
    # the pictures as buttons with their names, the series, the boxes. Wine's core does not
    # give the elements' descriptions yet: the box's is checked in process (the window
    # tests) and on its way to UI Automation (announce).
    type_into_input '4,7'
    title=$(xdotool getwindowname "$wid")
    french wine "$4" "$title" 2>>"$work/wine.log" | tr -d '\r' >"$work/tree.txt" ||
        { cat "$work/tree.txt"; echo "harness: Wine's UI Automation core gave no tree"; exit 1; }
    echo "$(wc -l <"$work/tree.txt") elements"
    [ "$(head -n 1 "$work/tree.txt" | cut -d' ' -f3-)" = "$title" ] ||
        fail "the tree's root is not the window \"$title\""
    # Each as control type and name: 50000 button, 50013 radio button, 50004 edit.
    for wanted in "50000 Fermer" "50000 Aide" "50000 Site web" "50013 Série E12" \
        "50013 Série E24" "50004 Résistance en ohms" "50004 Valeur normalisée choisie" \
        "50004 Tableau des séries E3 à E96"; do
        cut -d' ' -f2- "$work/tree.txt" | grep -qxF "$wanted" ||
            fail "no element \"$wanted\" in the tree"
    done
    [ "$failures" = 0 ] || cat "$work/tree.txt"
    ;;
close) ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac

close_app

# Wine writes its registry out when its server ends.
wineserver -w
keys=$(grep -i -n 'vavavad' "$WINEPREFIX"/*.reg || true)
[ -z "$keys" ] || fail "registry keys of Vavavad's own: $keys"
written=$(find "$drive_c" "$start" -newer "$work/stamp" ! -path "$drive_c/iexplore.log" \
    ! -path "$drive_c/uiautomation.log" ! -type d | head -n 10)
[ -z "$written" ] || fail "files written: $written"

end_checks "$check"
