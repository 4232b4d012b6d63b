#!/usr/bin/env bash
# What Vavavad.exe holds and needs, read from the file: it imports only DLLs that Windows
# itself has (the template Wine prefix's system32 stands for it here), carries the icon, the
# version information and the manifest, and the protections that Windows applies at load:
# DEP, ASLR with high entropy and its relocations kept, the strong stack protector linked
# in (libssp), and no time stamp in its header (two builds of a commit are the same bytes).
# _FORTIFY_SOURCE is read from the link map beside it: which checked functions the linker
# took from libssp, and for whom.
#   windows_executable_test.sh TEMPLATE EXE VERSION
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
template=$1
exe=$2
version=$3
# shellcheck source=../harness/harness.sh
. "$here/../harness/harness.sh"
system32=$template/prefix/drive_c/windows/system32
[ -d "$system32" ] || { echo "no prefix in $template: the windows.prefix test makes it"; exit 1; }
while read -r dll; do
    # API sets are names that Windows' loader maps to its own DLLs: no file has them.
    [[ "${dll,,}" != api-ms-win-* ]] || continue
    if [ -z "$(find "$system32" -maxdepth 1 -iname "$dll" -print -quit)" ]; then
        fail "imports $dll, which is not Windows' own"
    fi
done < <(x86_64-w64-mingw32-objdump -p "$exe" | sed -n 's/^\s*DLL Name: //p')
resources=$(x86_64-w64-mingw32-windres -i "$exe" -O rc)
expect() {
    grep -qF -- "$1" <<<"$resources" || fail "no $2 in the resources"
}
expect '"MAINICON" 14 /* RT_GROUP_ICON */' "icon group MAINICON"
expect '"\040\040\000\000", 1, 24,' "32 x 32, 24-bit icon image"
expect " FILEVERSION ${version//./, }" "file version $version"
expect "VALUE \"FileVersion\", \"$version\"" "FileVersion string"
expect 'VALUE "ProductName", "Vavavad"' "ProductName"
expect '/* Type: 24' "manifest"
# The manifest's text is stored as bytes: its code page setting is looked for in it.
manifest=$(x86_64-w64-mingw32-objcopy -O binary --only-section=.rsrc "$exe" /dev/stdout | strings)
grep -q 'activeCodePage.*UTF-8' <<<"$manifest" || fail "the manifest sets no UTF-8 code page"
grep -q 'asInvoker' <<<"$manifest" || fail "the manifest asks for no asInvoker level"

pe_protections "$exe" Vavavad.exe
# The header's TimeDateStamp, four bytes at 8 past the PE signature.
pe=$(od -An -tu4 -j 60 -N 4 "$exe" | tr -d ' ')
stamp=$(od -An -tu4 -j $((pe + 8)) -N 4 "$exe" | tr -d ' ')
[ "$stamp" = 0 ] || fail "the PE header carries a time stamp ($stamp)"
# libssp's report, linked in only with the function that a protected frame calls when its
# guard is overwritten.
grep -qaF '*** stack smashing detected ***' "$exe" || fail "no stack protector linked in (libssp)"
map=${exe%.exe}.map
if [ -f "$map" ]; then
    checked=$(grep -oE '__(memcpy|memmove|memset|strcpy|strcat|strncpy|strncat|mempcpy|stpcpy)_chk' "$map" | sort -u | tr '\n' ' ')
    if [ -n "$checked" ]; then
        echo "checked functions linked in (_FORTIFY_SOURCE): $checked"
    else
        fail "no checked function of _FORTIFY_SOURCE in the link map $map"
    fi
else
    fail "no link map $map"
fi
end_checks "imports Windows' own DLLs only; icon, version $version and manifest carried; DEP, ASLR, stack protector, fortify, no time stamp"
