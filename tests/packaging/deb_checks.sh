#!/usr/bin/env bash
# The checks of deb_test.sh that read the package files, run with the tools of the package's
# own release: lintian at every level, the program's hardening, what it asks of the system,
# its desktop files and one version everywhere.
#   deb_checks.sh SOURCE_DIR DEB DBGSYM
set -euo pipefail
src=$1 deb=$2 ddeb=$3
# shellcheck source=../harness/harness.sh
. "$src/tests/harness/harness.sh"
require_tools --needed lintian dpkg-deb desktop-file-validate appstreamcli strings hardening-check readelf
begin_test
echo "lintian $(lintian --print-version), on Debian $(cat /etc/debian_version)"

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
    --fail-on error,warning "$deb" "$ddeb" \
    >"$work/lintian.log" 2>&1 || lintian_status=$?
tags=$(grep -E '^[EWIPXC]: ' "$work/lintian.log" || true)
if [ "$lintian_status" -ne 0 ] || [ -n "$tags" ]; then
    cat "$work/lintian.log"
    fail "lintian (exit $lintian_status)"
fi
overridden=$(sed -n 's/^O: //p' "$work/lintian.log")
allowed=$(grep -v '^#' "$src/debian/vavavad.lintian-overrides" | sed '/^$/d')
if [ "$overridden" != "$allowed" ]; then
    echo "lintian overrode: $overridden"
    fail "lintian overrides other than debian/vavavad.lintian-overrides, or that one unused"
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
# The build folder that dh made in the copy of the source beside the package.
compile_commands=$(ls "$(dirname "$deb")"/vavavad-*/obj-*/compile_commands.json)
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


# The desktop files as the package carries them, and one version everywhere: the package,
# the program, its metainfo and its changelog.
version=$(dpkg-deb -f "$deb" Version)
bash "$src/tests/packaging/validate_test.sh" desktop \
    "$work/unpacked/usr/share/applications/org.vavavad.Vavavad.desktop" || fail "desktop-file-validate"
metainfo=$work/unpacked/usr/share/metainfo/org.vavavad.Vavavad.metainfo.xml
bash "$src/tests/packaging/validate_test.sh" metainfo "$metainfo" || fail "appstreamcli validate"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metainfo's release is not $version"
strings -el "$program" | grep -qx "$version" || fail "the program's version is not $version"
zcat "$work/unpacked/usr/share/doc/vavavad/changelog.gz" | head -n 1 | grep -q "^vavavad ($version)" ||
    fail "the changelog's latest entry is not $version"

if [ "$failures" -ne 0 ]; then
    echo "$failures problem(s) with $deb"
    exit 1
fi
