#!/usr/bin/env bash
# Installs the build tree into a scratch prefix and checks that a desktop finds Vavavad
# there: the binary, its desktop entry, its AppStream metainfo and its icons, each under the
# name that the others use for it.
#   install_test.sh CMAKE BUILD_DIR CONFIG APP_ID
set -euo pipefail
cmake=$1 build=$2 config=$3 id=$4
# shellcheck source=../harness/harness.sh
. "$(dirname "$0")/../harness/harness.sh"

begin_test
prefix=$work/prefix
if ! "$cmake" --install "$build" --prefix "$prefix" ${config:+--config "$config"} >"$work/log" 2>&1; then
    cat "$work/log"
    exit 1
fi


desktop=$prefix/share/applications/$id.desktop
metainfo=$prefix/share/metainfo/$id.metainfo.xml
svg=$prefix/share/icons/hicolor/scalable/apps/$id.svg
png=$prefix/share/icons/hicolor/32x32/apps/$id.png

[[ -f $prefix/bin/Vavavad && -x $prefix/bin/Vavavad ]] || fail "bin/Vavavad is missing or not executable"
[ -f "$desktop" ] || fail "${desktop#"$prefix"/} is missing"
# It links only the system's libraries: no search path of its own for the loader to try
# first at every start (readelf comes with the compiler's binutils).
if command -v readelf >/dev/null && [ -f "$prefix/bin/Vavavad" ]; then
    ! readelf -d "$prefix/bin/Vavavad" | grep -qE '\((RPATH|RUNPATH)\)' ||
        fail "bin/Vavavad carries a library search path: $(readelf -d "$prefix/bin/Vavavad" | grep -E 'R(UN)?PATH')"
fi
[ -f "$metainfo" ] || fail "${metainfo#"$prefix"/} is missing"
grep -q '<svg' "$svg" 2>/dev/null || fail "${svg#"$prefix"/} is missing or no SVG"

# A PNG starts with its 8-byte signature and the IHDR chunk, whose first fields are the width
# and the height as 32-bit big-endian numbers.
if [ -f "$png" ]; then
    header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "${png#"$prefix"/} is no PNG"
    [ "${header:32:16}" = 0000002000000020 ] || fail "${png#"$prefix"/} is not 32 x 32"
else
    fail "${png#"$prefix"/} is missing"
fi

# The names that tie the pieces together.
if [ -f "$desktop" ]; then
    exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$desktop")
    [[ -n $exec_name && -x $prefix/bin/$exec_name ]] ||
        fail "the desktop entry starts '$exec_name', which is not in bin/"
    icon_name=$(sed -n 's/^Icon=//p' "$desktop")
    [ "$icon_name" = "$id" ] || fail "the desktop entry shows the icon '$icon_name', installed is '$id'"
fi
if [ -f "$metainfo" ]; then
    grep -q "<id>$id</id>" "$metainfo" || fail "the metainfo's id is not $id"
    grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
        fail "the metainfo does not launch $id.desktop"
fi

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) in the installed tree:"
    (cd "$prefix" && find . -type f | sort)
    exit 1
fi
echo "installed: bin/Vavavad, $id.desktop, $id.metainfo.xml, scalable and 32x32 icons"
