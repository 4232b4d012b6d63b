#!/usr/bin/env bash
# The installer under Wine, from install to uninstall: installs with SETUP silently, checks
# the files (those of FOLDER, the folder it was made from), the Start menu entry and the
# installed-programs entry (VERSION), starts the program from the Start menu, uninstalls,
# and checks that nothing is left.
#   windows_installer_test.sh TEMPLATE SETUP FOLDER VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=../harness/wine.sh
. "$here/../harness/wine.sh"
begin_wine_test "$1"
setup=$2 handed=$3 version=$4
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

# They run elevated: DEP and ASLR for both. Debian's NSIS stubs are linked without
# relocations; the installer's is built with them (scripts/nsis-stubs), and the uninstaller
# that the installer writes is made from its own header.
pe_protections "$setup" "the installer"
[ ! -f "$installed/uninstall.exe" ] || pe_protections "$installed/uninstall.exe" "the uninstaller"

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
press_close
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
end_checks "installed, started from the Start menu, uninstalled, nothing left"
