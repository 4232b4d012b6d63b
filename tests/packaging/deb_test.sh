#!/usr/bin/env bash
# Makes the Debian package of one release with scripts/package (in a clean root of that
# release) and checks it as a user of it would meet it: lintian of that release finds
# nothing to say, the program carries Debian's hardening, its dependencies are right; then,
# in a clean root of the same release of its own (scripts/root RELEASE clean, a throw-away
# overlay), apt installs it, the program started the way a menu starts it opens the
# installed help page from its "?" button, and a purge leaves nothing of it behind
# (deb_installed.sh). Nothing is installed on the machine itself.
#   deb_test.sh SOURCE_DIR RELEASE
# The checks that read the package use the release's own tools: this machine's where it is
# of that release, else those of the release's suite root (scripts/root RELEASE suite).
set -euo pipefail
src=$(cd "$1" && pwd)
release=$2
if [ -n "${VAVAVAD_ROOT:-}" ]; then
    echo "skipped: inside the root $VAVAVAD_ROOT; the packages of every release are built and"
    echo "installed in roots of their own by this test on the machine"
    exit 77
fi
if [ "$(id -u)" -ne 0 ]; then
    echo "skipped: making and entering the roots needs root"
    exit 77
fi

# shellcheck source=../harness/harness.sh
. "$src/tests/harness/harness.sh"
begin_test

# The package, as the README says to make it.
if ! "$src/scripts/package" "$release" >"$work/package.log" 2>&1; then
    cat "$work/package.log"
    echo "FAIL: scripts/package $release"
    exit 1
fi
deb=$(tail -n 1 "$work/package.log")
[[ $deb == */"$release"/vavavad_*_"$(dpkg --print-architecture)".deb && -f $deb ]] ||
    { cat "$work/package.log"; echo "FAIL: scripts/package printed no package path last"; exit 1; }
dbgsym=$(dirname "$deb")/$(basename "$deb" | sed 's/^vavavad_/vavavad-dbgsym_/')
[ -f "$dbgsym" ] || { echo "FAIL: no -dbgsym package beside $deb"; exit 1; }
buildinfo=${deb%.deb}.buildinfo
[ -f "$buildinfo" ] || { echo "FAIL: no .buildinfo beside $deb"; exit 1; }
echo "package: $deb"
# Its bill of materials names it and the Qt of the release that the build used.
qt_version=$("$src/scripts/root" "$release" build dpkg-query -W -f='${Version}' qt6-base-dev)
python3 "$src/tests/packaging/sbom_test.py" "${deb%.deb}.spdx" \
    "$(dpkg-deb -f "$deb" Version)" "$qt_version" ||
    { echo "FAIL: the bill of materials of the $release package"; exit 1; }

machine=$(. /etc/os-release && echo "$VERSION_CODENAME")
in_release() {
    if [ "$release" = "$machine" ]; then
        "$@"
    else
        "$src/scripts/root" "$release" suite "$@"
    fi
}
status=0
in_release bash "$src/tests/packaging/deb_checks.sh" "$src" "$deb" "$dbgsym" || status=1
"$src/scripts/root" "$release" clean bash "$src/tests/packaging/deb_installed.sh" "$src" "$deb" ||
    status=1
[ "$status" = 0 ] || { echo "FAIL: the $release package"; exit 1; }
echo "ok: $(basename "$deb") for $release: lintian silent, hardened, Depends right; in a clean" \
    "$release root installed, man pages, help page opened from the menu's folder, purged" \
    "without a trace"
