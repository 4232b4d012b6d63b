#!/usr/bin/env bash
# Runs the Windows build under Wine, with no network, on a private X server and a private
# Wine prefix that the test throws away.
#
#   wine_test.sh prefix TEMPLATE STANDIN   makes the prefix the other tests copy
#   wine_test.sh clean TEMPLATE            removes what Wine's servers left of it
#   wine_test.sh gtest TEMPLATE EXE        runs a GoogleTest program
#   wine_test.sh executable TEMPLATE EXE VERSION
#                                          checks what Vavavad.exe imports and carries
#   wine_test.sh program TEMPLATE EXE CHECK
#                                          starts Vavavad.exe and checks CHECK: window,
#                                          typing, drag, help-accented, help-cyrillic, close,
#                                          scale-125, scale-150, scale-200, dark, or shot
#                                          (a picture: VAVAVAD_WINDOWS_SHOT, with
#                                          VAVAVAD_WINDOWS_TYPED typed first)
#   wine_test.sh installer TEMPLATE SETUP FOLDER VERSION
#                                          installs with SETUP silently, checks the files
#                                          (those of FOLDER), the Start menu entry and the
#                                          installed-programs entry (VERSION), starts the
#                                          program from the Start menu, uninstalls, and
#                                          checks that nothing is left
#
# The prefix is made once per test run (wineboot takes seconds) and copied by each test. It
# has French regional settings (LANG=fr_FR.UTF-8, from a locale built into the template:
# Wine takes its user locale from the environment), so its ANSI code page is 1252; Wine's
# own Tahoma in its Fonts folder, as Windows has one; and STANDIN as "iexplore.exe", a
# program that appends its arguments to C:\iexplore.log.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
mode=$1
template=$2

export WINEDEBUG=-all
# No Mono or Gecko installer is asked for (there is no network), and the stand-in, which
# replaces Wine's own browser program in the prefix, runs as the Windows program it is.
# Wine's menu builder, which copies Start menu entries into the Linux desktop's menus under
# HOME, is off: the test's prefix is its whole world.
export WINEDLLOVERRIDES="mscoree,mshtml=;iexplore.exe=n;winemenubuilder.exe=d"
# Wine and what it runs get the French settings; this shell keeps its own.
french() {
    LOCPATH=$template/locale LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 "$@"
}

if [ "$mode" = prefix ]; then
    standin=$3
    rm -rf "$template"
    mkdir -p "$template/locale"
    localedef -i fr_FR -f UTF-8 "$template/locale/fr_FR.UTF-8"
    export WINEPREFIX=$template/prefix
    french wineboot -i >"$template/wineboot.log" 2>&1
    wineserver -w
    fonts=$WINEPREFIX/drive_c/windows/Fonts
    cp /usr/share/wine/fonts/tahoma.ttf /usr/share/wine/fonts/tahomabd.ttf "$fonts/"
    for browser in "windows/system32/iexplore.exe" "Program Files/Internet Explorer/iexplore.exe"; do
        cp "$standin" "$WINEPREFIX/drive_c/$browser"
    done
    echo "prefix ready in $template"
    exit 0
fi

if [ "$mode" = clean ]; then
    # Debian's wineserver keeps its sockets in a folder of the temporary folder that the
    # prefix names in its file "wineserver", shared by every copy of the prefix, and leaves
    # it behind. Once every test that copies the prefix is done, it goes.
    name=$(cat "$template/prefix/wineserver" 2>/dev/null || true)
    if [[ "$name" =~ ^wine-[A-Za-z0-9]{6}$ ]]; then
        rm -rf "${TMPDIR:-/tmp}/$name"
    fi
    exit 0
fi

if [ "$mode" = executable ]; then
    # What Vavavad.exe holds and needs, read from the file: it imports only DLLs that
    # Windows itself has (the template prefix's system32 stands for it here), and carries
    # the icon, the version information ($4) and the manifest.
    exe=$3
    version=$4
    failed=0
    system32=$template/prefix/drive_c/windows/system32
    [ -d "$system32" ] || { echo "no prefix in $template: the windows.prefix test makes it"; exit 1; }
    while read -r dll; do
        # API sets are names that Windows' loader maps to its own DLLs: no file has them.
        [[ "${dll,,}" != api-ms-win-* ]] || continue
        if [ -z "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
            echo "FAIL: imports $dll, which is not Windows' own"
            failed=1
        fi
    done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
    resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
    expect() {
        grep -qF -- "$1" <<<"$resources" || { echo "FAIL: no $2 in the resources"; failed=1; }
    }
    expect '"MAINICON" 14 /* RT_GROUP_ICON */' "icon group MAINICON"
    expect '"\040\040\000\000", 1, 24,' "32 x 32, 24-bit icon image"
    expect " FILEVERSION ${version//./, }" "file version $version"
    expect "VALUE \"FileVersion\", \"$version\"" "FileVersion string"
    expect 'VALUE "ProductName", "Vavavad"' "ProductName"
    expect '/* Type: 24' "manifest"
    # The manifest's text is stored as bytes: its code page setting is looked for in it.
    manifest=$(x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$exe" /dev/stdout | strings)
    grep -q 'activeCodePage.*UTF-8' <<<"$manifest" || { echo "FAIL: the manifest sets no UTF-8 code page"; failed=1; }
    grep -q 'asInvoker' <<<"$manifest" || { echo "FAIL: the manifest asks for no asInvoker level"; failed=1; }
    [ "$failed" = 1 ] || echo "ok: imports Windows' own DLLs only; icon, version $version and manifest carried"
    exit "$failed"
fi

[ -d "$template/prefix" ] || { echo "no prefix in $template: the windows.prefix test makes it"; exit 1; }
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
cp -a "$template/prefix" "$WINEPREFIX"
. "$here/../app/xserver.sh"
. "$here/../app/readable.sh"
app=
cleanup() {
    [ -z "$app" ] || kill "$app" 2>/dev/null || true
    wineserver -k 2>/dev/null || true
    stop_xserver
    rm -rf "$work"
}
trap cleanup EXIT

if [ "$mode" = gtest ]; then
    french wine "$3"
    exit
fi

[ "$mode" = program ] || [ "$mode" = installer ] || { echo "unknown mode $mode"; exit 2; }
drive_c=$WINEPREFIX/drive_c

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
percent=100
click_at() {
    geometry
    pointer_to $((X + $1 * percent / 100)) $((Y + $2 * percent / 100))
    xdotool click 1
}

# The colour of the pixel at X,Y of the window, as "r,g,b".
pixel() {
    import -window "$wid" -depth 8 "$work/shot.ppm"
    convert "$work/shot.ppm" -crop "1x1+$1+$2" -depth 8 txt:- |
        sed -n 's/^0,0: *(\([0-9]*,[0-9]*,[0-9]*\)).*/\1/p'
}

failed=0
fail() {
    echo "FAIL: $*"
    failed=1
}

# The value $2 under the registry key $1, as reg.exe prints it; empty if there is none.
reg_value() {
    french wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' |
        sed -n "s/^ *$2 *REG_[A-Z_]* *//p"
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

# The close picture (8,4 of the window, 27 x 27): the program ends with exit code 0.
close_program() {
    click_at 21 17
    expect_exit_zero "$app"
    app=
}

if [ "$mode" = installer ]; then
    # $3 is the installer, $4 the folder it was made from (what it must install), $5 the
    # version it must register.
    setup=$3
    handed=$4
    version=$5
    [ -f "$setup" ] || { echo "no installer $setup: scripts/windows makes it"; exit 1; }
    installed=$drive_c/Program\ Files/Vavavad
    shortcut=$drive_c/ProgramData/Microsoft/Windows/Start\ Menu/Programs/Vavavad.lnk
    key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Vavavad'
    # Everything in the prefix but Wine's own temporary files and the stand-in's log.
    snapshot() {
        (cd "$drive_c" && find . ! -path './users/*/Temp*' ! -path './windows/temp*' \
            ! -path ./iexplore.log | LC_ALL=C sort)
    }
    snapshot >"$work/before"

    # Silently, as an administrator's script or a software centre installs it.
    french wine "$setup" /S || fail "the installer ended with $?"
    wineserver -w
    # Every file of the folder it was made from, the same, and its uninstaller.
    (cd "$handed" && find . -type f | LC_ALL=C sort) >"$work/handed"
    (cd "$installed" 2>/dev/null && find . -type f ! -path ./uninstall.exe | LC_ALL=C sort) \
        >"$work/installed" || true
    if ! diff -u "$work/handed" "$work/installed" >"$work/files.diff"; then
        fail "the installed files differ from those handed out: $(head -n 20 "$work/files.diff")"
    fi
    while read -r f; do
        cmp -s "$handed/$f" "$installed/$f" || fail "installed $f differs from the one handed out"
    done <"$work/installed"
    [ -f "$installed/uninstall.exe" ] || fail "no uninstaller in the install folder"
    echo "installed: $(wc -l <"$work/installed") files and the uninstaller"

    # The Start menu entry starts the program in its install folder.
    if [ ! -f "$shortcut" ]; then
        fail "no Start menu entry"
    else
        link=$(python3 "$here/shortcut.py" "$shortcut")
        echo "$link" | sed 's/^/shortcut: /'
        grep -qxF 'target=C:\Program Files\Vavavad\Vavavad.exe' <<<"$link" ||
            fail "the shortcut does not start C:\\Program Files\\Vavavad\\Vavavad.exe"
        grep -qxF 'working_dir=C:\Program Files\Vavavad' <<<"$link" ||
            fail "the shortcut's working folder is not C:\\Program Files\\Vavavad"
    fi

    # The entry in Windows' installed programs.
    declare -A wanted=([DisplayName]=Vavavad [DisplayVersion]=$version [Publisher]=Zidedizirev
        [UninstallString]='"C:\Program Files\Vavavad\uninstall.exe"'
        [QuietUninstallString]='"C:\Program Files\Vavavad\uninstall.exe" /S'
        [InstallLocation]='C:\Program Files\Vavavad')
    for name in DisplayName DisplayVersion Publisher UninstallString QuietUninstallString \
        InstallLocation; do
        got=$(reg_value "$key" "$name")
        echo "registered: $name = $got"
        [ "$got" = "${wanted[$name]}" ] || fail "$name is \"$got\", not \"${wanted[$name]}\""
    done

    # The program as the Start menu starts it: Windows' shell resolves the link and starts
    # it, handing back no process to wait for, so the program's own is found by the name
    # Wine gives it. "?" opens the installed page.
    start_xserver "$work"
    french wine start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Vavavad.lnk' \
        >"$work/wine.log" 2>&1 || fail "start.exe ended with $?"
    app=
    for _ in $(seq 100); do
        app=$(pgrep -f -x 'C:\\Program Files\\Vavavad\\Vavavad.exe' | head -n 1 || true)
        [ -n "$app" ] && break
        sleep 0.1
    done
    [ -n "$app" ] || { echo "FAIL: the Start menu entry started no Vavavad.exe"; exit 1; }
    wait_for_main_window "$app" any
    check_help 'C:\Program Files\Vavavad/Vavavad.html'
    # The close picture ends it; its exit code, which only a parent can read, is checked
    # by the other tests.
    click_at 21 17
    for _ in $(seq 50); do
        kill -0 "$app" 2>/dev/null || break
        sleep 0.1
    done
    ! kill -0 "$app" 2>/dev/null || fail "Vavavad did not end within 5 s of the close picture"
    app=
    wineserver -w

    # The uninstaller, silently. It runs on from a copy of itself and returns at once: the
    # result is waited for, up to 30 s.
    french wine 'C:\Program Files\Vavavad\uninstall.exe' /S || fail "the uninstaller ended with $?"
    for _ in $(seq 300); do
        [ -e "$installed" ] || [ -e "$shortcut" ] || break
        sleep 0.1
    done
    wineserver -w
    snapshot >"$work/after"
    if ! diff -u "$work/before" "$work/after" >"$work/left.diff"; then
        fail "the prefix is not as before the install: $(grep '^[-+]\.' "$work/left.diff" | head -n 20)"
    fi
    keys=$(grep -i -n 'vavavad' "$WINEPREFIX"/*.reg || true)
    [ -z "$keys" ] || fail "registry keys left: $keys"
    [ "$failed" = 1 ] || echo "ok: installed, started from the Start menu, uninstalled, nothing left"
    exit "$failed"
fi

exe=$3
check=$4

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

# The desktop as the user has set it in Windows: the display scale in percent
# (VAVAVAD_WINDOWS_SCALE, 100 unless told; Wine's LogPixels stands for it) and the colour
# scheme (VAVAVAD_WINDOWS_COLOURS=dark, or the check dark: the colours of
# dark-colours.reg; else Wine's own light ones).
set_scale() {
    french wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
        /d $((96 * $1 / 100)) /f >/dev/null
    wineserver -w
}
percent=${VAVAVAD_WINDOWS_SCALE:-100}
[ "$percent" = 100 ] || set_scale "$percent"
if [ "$check" = dark ] || [ "${VAVAVAD_WINDOWS_COLOURS:-}" = dark ]; then
    french wine reg import "$(winepath -w "$here/dark-colours.reg")" >/dev/null 2>&1 || true
    wineserver -w
    # A scheme that did not take would leave the light one, and the test would judge that.
    tip=$(reg_value 'HKCU\Control Panel\Colors' InfoWindow)
    [ "$tip" = "60 60 60" ] || { echo "harness: the dark colours were not imported (InfoWindow \"$tip\")"; exit 1; }
fi
# At 200 % the window is 1670 x 1340.
case "$check" in scale-*) xserver_screen=2048x1536 ;; esac
[ "$percent" -le 150 ] || xserver_screen=2048x1536
start_xserver "$work"
# Everything that the run may write is newer than this.
sleep 1
touch "$work/stamp"
sleep 1

start_program() {
    (cd "$start" && exec env LOCPATH="$template/locale" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 wine "$exe") >>"$work/wine.log" 2>&1 &
    app=$!
    # Wine's window carries no process id of the program's: any window of the private server.
    wait_for_main_window "$app" any
}
start_program

case "$check" in
window)
    # For the README: VAVAVAD_WINDOWS_SHOT=picture.png keeps a picture of the window.
    [ -z "${VAVAVAD_WINDOWS_SHOT:-}" ] || import -window "$wid" "$VAVAVAD_WINDOWS_SHOT"
    geometry
    echo "window at $X,$Y, ${WIDTH}x$HEIGHT"
    [ "$WIDTH" = 835 ] && [ "$HEIGHT" = 670 ] || fail "the window is ${WIDTH}x$HEIGHT, not 835x670"
    # Centred on the 1280 x 1024 screen: (1280 - 835) / 2 and (1024 - 670) / 2.
    [ $((X - 222)) -ge 0 ] && [ $((X - 222)) -le 1 ] && [ "$Y" = 177 ] ||
        fail "the window is at $X,$Y, not centred at 222,177"
    ;;
typing)
    type_into_box '4,7'
    # The middle of each band (the panel starts at 10,85).
    declare -A bands=([first]="127 297" [second]="183 298" [multiplier]="233 298")
    # Yellow (4) and violet (7), and gold (x0.1) in the desktop's tooltip colour where that
    # is light: the prefix's own (Wine's light theme has white; the toolkit's default,
    # 255,255,220, would mean that the desktop's was not read). Before the typing the bands
    # were blue, grey and red (6800).
    tooltip=$(reg_value 'HKCU\Control Panel\Colors' InfoWindow | tr ' ' ,)
    declare -A wanted=([first]="255,255,0" [second]="128,0,128" [multiplier]="$tooltip")
    for band in first second multiplier; do
        got=$(pixel ${bands[$band]})
        echo "$band band: $got"
        [ "$got" = "${wanted[$band]}" ] || fail "the $band band is $got, not ${wanted[$band]}"
    done
    ;;
drag)
    # Pressed on the teal background at 100,40 of the window, moved by 137,-61, released.
    geometry
    x0=$X y0=$Y
    pointer_to $((x0 + 100)) $((y0 + 40))
    xdotool mousedown 1
    sleep 0.3
    for step in 1 2 3 4 5 6 7 8; do
        xdotool mousemove --sync $((x0 + 100 + 137 * step / 8)) $((y0 + 40 - 61 * step / 8))
        sleep 0.05
    done
    sleep 0.2
    xdotool mouseup 1
    sleep 0.5
    geometry
    echo "moved from $x0,$y0 to $X,$Y"
    if [ "$X,$Y" != "$((x0 + 137)),$((y0 - 61))" ]; then
        # Whether the move loop still runs: then it missed the release, which Wine can do
        # when the release comes before the loop starts. That is the harness's timing.
        before="$X,$Y"
        xdotool mousemove_relative --sync 5 5
        sleep 0.3
        geometry
        if [ "$X,$Y" != "$before" ]; then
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
    close_program
    wineserver -w
    percent=${check#scale-}
    set_scale "$percent"
    start_program
    import -window "$wid" -depth 8 "$work/shot.ppm"
    # VAVAVAD_WINDOWS_SHOT=picture.png keeps the picture at the scale.
    [ -z "${VAVAVAD_WINDOWS_SHOT:-}" ] || convert "$work/shot.ppm" "$VAVAVAD_WINDOWS_SHOT"
    python3 "$here/scaled.py" "$work/ref.ppm" "$work/shot.ppm" "$(echo "$percent" | sed 's/..$/.&/')" \
        "$(dirname "$exe")/ui/rasters/pictures" || failed=1
    ;;
dark)
    # Under a dark Windows colour scheme, as under a dark desktop theme on Linux: every
    # text stands out from its ground, on the window's own light surfaces. 4,7 typed first:
    # the gold band is the tooltip colour, where that is light.
    type_into_box '4,7'
    import -window "$wid" -depth 8 "$work/shot.ppm"
    judge_readable "$work/shot.ppm"
    ;;
shot)
    # A picture for the README or docs/: VAVAVAD_WINDOWS_TYPED typed into the box first,
    # kept as VAVAVAD_WINDOWS_SHOT.
    [ -z "${VAVAVAD_WINDOWS_TYPED:-}" ] || type_into_box "$VAVAVAD_WINDOWS_TYPED"
    import -window "$wid" "${VAVAVAD_WINDOWS_SHOT:?names no file for the picture}"
    ;;
close) ;;
*)
    echo "unknown check $check"
    exit 2
    ;;
esac

# Every check ends with the close picture: the program ends at once, with exit code 0,
# having written nothing.
close_program

# Wine writes its registry out when its server ends.
wineserver -w
keys=$(grep -i -n 'vavavad' "$WINEPREFIX"/*.reg || true)
[ -z "$keys" ] || fail "registry keys of Vavavad's own: $keys"
written=$(find "$drive_c" "$start" -newer "$work/stamp" ! -path "$drive_c/iexplore.log" \
    ! -type d | head -n 10)
[ -z "$written" ] || fail "files written: $written"

if [ "$failed" = 0 ]; then
    echo "ok: $check"
fi
exit "$failed"
