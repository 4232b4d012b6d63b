#!/usr/bin/env bash
# The part of deb_test.sh that runs in a clean root of the package's release (scripts/root
# RELEASE clean): apt installs the package as on a new user's system, the files are where
# man and the desktop look, the program started the way a menu starts it opens the
# installed help page from its "?" button and ends from its close picture, and a purge
# leaves nothing of it behind. The root is a throw-away overlay: nothing of this stays.
#   deb_installed.sh SOURCE_DIR DEB
set -euo pipefail
src=$1 deb=$2
# shellcheck source=../harness/harness.sh
. "$src/tests/harness/harness.sh"
echo "installing into a clean Debian $(cat /etc/debian_version)"

begin_test

# The root's package lists are those of the day it was made: the archive has moved on since.
apt-get update -q >"$work/update.log" 2>&1 || { cat "$work/update.log"; fail "apt-get update"; exit 1; }
export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y -q --no-install-recommends "$deb" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    fail "apt-get install"
    exit 1
fi

expected="/usr/bin/Vavavad
/usr/share/applications/org.vavavad.Vavavad.desktop
/usr/share/doc/vavavad/changelog.gz
/usr/share/doc/vavavad/copyright
/usr/share/icons/hicolor/32x32/apps/org.vavavad.Vavavad.png
/usr/share/icons/hicolor/scalable/apps/org.vavavad.Vavavad.svg
/usr/share/lintian/overrides/vavavad
/usr/share/man/fr/man1/Vavavad.1.gz
/usr/share/man/man1/Vavavad.1.gz
/usr/share/metainfo/org.vavavad.Vavavad.metainfo.xml
/usr/share/vavavad/Vavavad.html"
listed=$(dpkg -L vavavad | while read -r f; do [ -d "$f" ] || echo "$f"; done | LC_ALL=C sort)
if [ "$listed" != "$expected" ]; then
    diff <(echo "$expected") <(echo "$listed") || true
    fail "dpkg -L vavavad is not the expected list (< expected, > installed)"
fi
while read -r f; do
    [ -f "$f" ] || fail "$f is listed but not on disk (a dpkg path-exclude?)"
done <<<"$listed"

[ "$(man -w Vavavad 2>&1)" = /usr/share/man/man1/Vavavad.1.gz ] ||
    fail "man -w Vavavad: $(man -w Vavavad 2>&1)"
[ "$(man -w -L fr Vavavad 2>&1)" = /usr/share/man/fr/man1/Vavavad.1.gz ] ||
    fail "man -w -L fr Vavavad: $(man -w -L fr Vavavad 2>&1)"

desktop=/usr/share/applications/org.vavavad.Vavavad.desktop

# Started as a menu starts it: the entry's command, found on the search path, in the entry's
# folder. A logging iexplore.exe stands in for the browser.
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
command=${exec_line%% *}
folder=$(sed -n 's/^Path=//p' "$desktop")
[ -d "$folder" ] || fail "the desktop entry starts the program in '$folder', which does not exist"
mkdir -p "$work/bin" "$work/home" "$work/runtime"
chmod 700 "$work/runtime"
cat >"$work/bin/iexplore.exe" <<EOF
#!/bin/sh
printf '%s\n' "\$@" >>"$work/iexplore.log"
EOF
chmod 755 "$work/bin/iexplore.exe"
search_path="$work/bin:/usr/local/bin:/usr/bin:/bin"
[ "$(PATH=$search_path command -v "$command")" = /usr/bin/Vavavad ] ||
    fail "the entry's command '$command' is not the installed /usr/bin/Vavavad"

start_xserver "$work"
(cd "$folder" && exec env -i PATH="$search_path" DISPLAY="$DISPLAY" HOME="$work/home" \
    XDG_RUNTIME_DIR="$work/runtime" LANG=fr_FR.UTF-8 "$command" 2>"$work/stderr") &
app=$!
wid=
for _ in $(seq 150); do
    wid=$(xdotool search --pid "$app" --onlyvisible --name Zidedizirev 2>/dev/null | head -n 1 || true)
    [ -n "$wid" ] && break
    kill -0 "$app" 2>/dev/null || { echo "the installed Vavavad ended before showing its window"; exit 1; }
    sleep 0.1
done
[ -n "$wid" ] || { echo "FAIL: no window of the installed Vavavad"; exit 1; }
# A desktop gives the new window the focus; a bare X server has nobody to do it.
timeout 5 xdotool windowfocus --sync "$wid" || fail "the window took no focus"
sleep 0.3
press_help
for _ in $(seq 50); do
    [ -s "$work/iexplore.log" ] && break
    sleep 0.1
done
help_page=$(cat "$work/iexplore.log" 2>/dev/null || true)
if [ "$help_page" != "$folder/Vavavad.html" ]; then
    fail "iexplore.exe received '$help_page', not '$folder/Vavavad.html'"
fi
[ -f "$help_page" ] || fail "the help page $help_page does not exist"
close_app
# A user's terminal shows nothing of it.
[ ! -s "$work/stderr" ] || { cat "$work/stderr"; fail "the program wrote on its standard error"; }
stop_xserver

# A purge takes everything of Vavavad away.
apt-get purge -y -q vavavad >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge"; }
status=$(dpkg-query -W -f='${Status}' vavavad 2>/dev/null || true)
[[ -z $status || $status == *" not-installed" ]] || fail "after the purge dpkg says: $status"
while read -r f; do
    [ ! -e "$f" ] || fail "$f is left after the purge"
done <<<"$expected"
for d in /usr/share/vavavad /usr/share/doc/vavavad; do
    [ ! -e "$d" ] || fail "$d is left after the purge"
done

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) with $deb"
    exit 1
fi
echo "ok: installed, started from the menu's entry, purged, in a clean Debian $(cat /etc/debian_version)"
