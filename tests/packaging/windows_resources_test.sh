#!/usr/bin/env bash
# Compiles the configured Vavavad.rc with the MinGW resource compiler, as a Windows build of
# Vavavad does, and has resources_test read what the .res holds.
#   windows_resources_test.sh MAKE_ICO ICON.svg Vavavad.rc RESOURCES_TEST
# Exits 77 (skipped) where no resource compiler is installed.
set -euo pipefail
make_ico=$1 icon=$2 rc=$3 checker=$4

windres=
for candidate in x86_64-w64-mingw32-windres windres; do
    if command -v "$candidate" >/dev/null; then
        windres=$candidate
        break
    fi
done
if [ -z "$windres" ]; then
    echo "skipped: no windres installed (Debian package binutils-mingw-w64-x86-64)"
    exit 77
fi

# windres runs the .rc through the MinGW C compiler's preprocessor. Without that compiler
# the host's cpp does as well: the .rc includes no Windows headers.
preprocessor=()
if ! command -v "${windres%windres}gcc" >/dev/null; then
    if ! command -v cpp >/dev/null; then
        echo "skipped: neither ${windres%windres}gcc nor cpp is installed to preprocess the .rc"
        exit 77
    fi
    preprocessor=(--preprocessor=cpp)
fi

# shellcheck source=../harness/harness.sh
. "$(dirname "$0")/../harness/harness.sh"
begin_test
# The .rc finds its manifest beside it and the icon in the work folder.
"$make_ico" "$icon" "$work/Vavavad.ico"
"$windres" "${preprocessor[@]}" -I "$work" -O res -i "$rc" -o "$work/Vavavad.res"
VAVAVAD_RES_FILE=$work/Vavavad.res "$checker"
