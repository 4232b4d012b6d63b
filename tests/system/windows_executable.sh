#!/usr/bin/env bash
# What Vavavad.exe holds and needs, read from the file: it imports only DLLs that Windows
# itself has (the template Wine prefix's system32 stands for it here), and carries the icon,
# the version information and the manifest.
#   windows_executable.sh TEMPLATE EXE VERSION
set -euo pipefail
template=$1
exe=$2
version=$3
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
