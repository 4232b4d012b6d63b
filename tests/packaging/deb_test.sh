#!/usr/bin/env bash
# Makes the Debian package with scripts/package and checks it as a user of it would meet it:
# lintian finds nothing to say, its dependencies are right, apt installs it, the manual page
# and the desktop files are where man and the desktop look, the program started the way a
# menu starts it opens the installed help page from its "?" button, and a purge leaves
# nothing of it behind. It installs system-wide, so it runs as root only (and alone).
#   deb_test.sh SOURCE_DIR
set -euo pipefail
src=$(cd "$1" && pwd)
if [ -n "${VAVAVAD_ROOT:-}" ]; then
    echo "skipped: inside the root $VAVAVAD_ROOT, made for the suite of its release; the"
    echo "package is built and installed by this test on the machine"
    exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: installing a package needs root"
    exit 77
fi
# shellcheck source=../harness/harness.sh
. "$src/tests/harness/harness.sh"
for tool in lintian dpkg-deb apt-get man desktop-file-validate appstreamcli Xvfb xdotool strings \
    hardening-check readelf; do
    command -v "$tool" >/dev/null || { echo "missing $tool (scripts/setup installs it)"; exit 1; }
done
if dpkg-query -W -f='${Status}' vavavad 2>/dev/null | grep -q 'ok installed'; then
    echo "vavavad is installed on this machine; this test installs and purges it."
    echo "Remove it first: apt-get purge vavavad"
    exit 1
fi

work=$(mktemp -d)
installed=
cleanup() {
    [ -n "${app:-}" ] && kill "$app" 2>/dev/null || true
    stop_xserver
    if [ -n "$installed" ]; then
        apt-get purge -y -q vavavad >"$work/purge.log" 2>&1 || cat "$work/purge.log"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

# The package, as the README says to make it.
if ! "$src/scripts/package" >"$work/package.log" 2>&1; then
    cat "$work/package.log"
    echo "FAIL: scripts/package"
    exit 1
fi
deb=$(tail -n 1 "$work/package.log")
[[ $deb == */vavavad_*_"$(dpkg --print-architecture)".deb && -f $deb ]] ||
    { cat "$work/package.log"; echo "FAIL: scripts/package printed no package path last"; exit 1; }
ddeb=$(ls "$(dirname "$deb")"/vavavad-dbgsym_*.ddeb 2>/dev/null || true)
[ -n "$ddeb" ] || fail "no -dbgsym package beside $deb"
echo "package: $deb"

# Not a single tag, at every level lintian has (errors, warnings, info, pedantic and
# experimental), and no override but the package's own, each with its reason in the file.
# One tag is lintian saying what it cannot check: the debugging package's documentation
# folder is a link to the program's, as in every Debian -dbgsym package, and lintian can
# only tell that both come from one source when it is given a source package, which this
# build does not make. The link is checked here instead.
doc_link=$(dpkg-deb -c "$ddeb" | sed -n 's|.* \./usr/share/doc/vavavad-dbgsym -> ||p')
[ "$doc_link" = vavavad ] || fail "the -dbgsym package's documentation link leads to '$doc_link'"
[ "$(dpkg-deb -f "$ddeb" Depends)" = "vavavad (= $(dpkg-deb -f "$deb" Version))" ] ||
    fail "the -dbgsym package does not depend on this very vavavad"
# Shown overrides count towards --fail-on at their own level, so the exit status is asked
# only for errors and warnings, and every level is read from the tags printed.
lintian_status=0
lintian --pedantic --display-info --display-experimental --show-overrides \
    --suppress-tags cannot-check-whether-usr-share-doc-symlink-points-to-foreign-package \
    --fail-on error,warning "$deb" $ddeb \
    >"$work/lintian.log" 2>&1 || lintian_status=$?
tags=$(grep -E '^[EWIPXC]: ' "$work/lintian.log" || true)
if [ "$lintian_status" -ne 0 ] || [ -n "$tags" ]; then
    cat "$work/lintian.log"
    fail "lintian (exit $lintian_status)"
fi
overridden=$(sed -n 's/^O: //p' "$work/lintian.log")
allowed=$(grep -v '^#' "$src/app/package/lintian-overrides" | sed '/^$/d')
if [ "$overridden" != "$allowed" ]; then
    echo "lintian overrode: $overridden"
    fail "lintian overrides other than app/package/lintian-overrides, or that one unused"
fi

# The protections of Debian's hardening flags, in the program as the package carries it:
# position-independent, relocations read-only and bound at load (full RELRO), the strong
# stack protector (hardening-check sees that the stack is protected, the compiler's own note
# in the debugging package says how strongly), a stack that cannot run code, and
# _FORTIFY_SOURCE. hardening-check can only see fortify where the compiler knew the size of
# a copy's destination and called a checked function: the program's copies are the standard
# library's and Qt's into buffers of run-time size, and loops that GCC turned into memcpy or
# memset calls, so it reports "only unprotected functions", and the flag is checked on every
# compile line of the build instead.
dpkg-deb -x "$deb" "$work/unpacked"
program=$work/unpacked/usr/bin/Vavavad
hardening=$(hardening-check "$program" || true)
echo "$hardening"
for line in "Position Independent Executable: yes" "Stack protected: yes" \
    "Read-only relocations: yes" "Immediate binding: yes"; do
    grep -qxF " $line" <<<"$hardening" || fail "hardening-check does not say '$line'"
done
grep -qE '^ Fortify Source functions: (yes|no, only unprotected functions found!)' <<<"$hardening" ||
    fail "hardening-check finds fortify functions that are not protected"
compile_commands=$(dirname "$deb")/compile_commands.json
unfortified=$(grep '"command"' "$compile_commands" | grep -vc -- '-D_FORTIFY_SOURCE=[23]' || true)
[ "$unfortified" = 0 ] || fail "$unfortified compile line(s) without _FORTIFY_SOURCE"
readelf -lW "$program" | grep -qE 'GNU_STACK +(0x[0-9a-f]+ +){5}RW +0x' ||
    fail "the program's stack is executable (GNU_STACK: $(readelf -lW "$program" | grep GNU_STACK))"
dpkg-deb -x "$ddeb" "$work/dbgsym"
producers=$(find "$work/dbgsym/usr/lib/debug" -name '*.debug' -exec readelf --debug-dump=info {} + 2>/dev/null |
    sed -n 's/.*DW_AT_producer *: (indirect string, offset: [0-9a-fx]*): //p' | sort -u)
grep -q . <<<"$producers" || fail "the debugging package names no compiler"
weak=$(grep -vc -- '-fstack-protector-strong' <<<"$producers" || true)
[ "$weak" = 0 ] || fail "$weak compile unit(s) without the strong stack protector"

# What the package asks of the system.
version=$(dpkg-deb -f "$deb" Version)
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
echo "Recommends: $(dpkg-deb -f "$deb" Recommends)"
[[ ", $depends," == *", libqt6widgets6 "* ]] || fail "Depends lacks libqt6widgets6"
[[ $depends != *qt6-base-abi* ]] || fail "Depends pins one Qt build (qt6-base-abi)"
for needed in "fonts-liberation2 | fonts-liberation | fonts-croscore" qt6-translations-l10n; do
    [[ ", $depends," == *", $needed,"* ]] || fail "Depends lacks $needed"
done
[ "$(dpkg-deb -f "$deb" Recommends)" = "xdg-utils, qt6-wayland" ] || fail "Recommends"
[ "$(dpkg-deb -f "$deb" Section)" = electronics ] || fail "Section is not electronics"

export DEBIAN_FRONTEND=noninteractive
if ! apt-get install -y -q --no-install-recommends "$deb" >"$work/install.log" 2>&1; then
    cat "$work/install.log"
    fail "apt-get install"
    exit 1
fi
installed=1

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

# One version everywhere: the package, the program, its metainfo and its changelog.
grep -q "<release version=\"$version\"" /usr/share/metainfo/org.vavavad.Vavavad.metainfo.xml ||
    fail "the metainfo's release is not $version"
strings -el /usr/bin/Vavavad | grep -qx "$version" || fail "the program's version is not $version"
zcat /usr/share/doc/vavavad/changelog.gz | head -n 1 | grep -q "^vavavad ($version)" ||
    fail "the changelog's latest entry is not $version"

[ "$(man -w Vavavad 2>&1)" = /usr/share/man/man1/Vavavad.1.gz ] ||
    fail "man -w Vavavad: $(man -w Vavavad 2>&1)"
[ "$(man -w -L fr Vavavad 2>&1)" = /usr/share/man/fr/man1/Vavavad.1.gz ] ||
    fail "man -w -L fr Vavavad: $(man -w -L fr Vavavad 2>&1)"

desktop=/usr/share/applications/org.vavavad.Vavavad.desktop
bash "$src/tests/packaging/validate.sh" desktop "$desktop" || fail "desktop-file-validate"
bash "$src/tests/packaging/validate.sh" metainfo /usr/share/metainfo/org.vavavad.Vavavad.metainfo.xml ||
    fail "appstreamcli validate"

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
    XDG_RUNTIME_DIR="$work/runtime" LANG=fr_FR.UTF-8 "$command") &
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
# The "?" button lies at 8,32 and is 25 pixels square.
xdotool mousemove --window "$wid" 20 44 click 1
for _ in $(seq 50); do
    [ -s "$work/iexplore.log" ] && break
    sleep 0.1
done
help_page=$(cat "$work/iexplore.log" 2>/dev/null || true)
if [ "$help_page" != "$folder/Vavavad.html" ]; then
    fail "iexplore.exe received '$help_page', not '$folder/Vavavad.html'"
fi
[ -f "$help_page" ] || fail "the help page $help_page does not exist"
# The close picture lies at 8,4 and is 27 pixels square.
xdotool mousemove --window "$wid" 21 17 click 1
expect_exit_zero "$app"
app=
stop_xserver

# A purge takes everything of Vavavad away.
apt-get purge -y -q vavavad >"$work/purge.log" 2>&1 || { cat "$work/purge.log"; fail "apt-get purge"; }
installed=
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
echo "ok: $(basename "$deb"): lintian silent, hardened, Depends right, installed, man pages, desktop files," \
    "help page opened from the menu's folder, purged without a trace"
