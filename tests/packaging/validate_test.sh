#!/usr/bin/env bash
# Runs the freedesktop validators on the configured desktop entry or AppStream metainfo.
#   validate_test.sh desktop FILE.desktop | validate_test.sh metainfo FILE.metainfo.xml
# Exits 77 (skipped) where the validator is not installed.
set -euo pipefail
kind=$1 file=$2

case $kind in
desktop)
    tool=desktop-file-validate package=desktop-file-utils
    command=(desktop-file-validate "$file")
    ;;
metainfo)
    tool=appstreamcli package=appstream
    command=(appstreamcli validate --no-net "$file")
    ;;
*)
    echo "unknown kind: $kind" >&2
    exit 2
    ;;
esac
if ! command -v "$tool" >/dev/null; then
    echo "skipped: $tool is not installed (Debian package $package)"
    exit 77
fi

status=0
output=$("${command[@]}" 2>&1) || status=$?
printf '%s\n' "$output"
if [ "$status" -ne 0 ]; then
    exit "$status"
fi
# desktop-file-validate exits 0 after warnings; only its hints are let through.
if grep -E ': (error|warning): ' <<<"$output" >/dev/null; then
    exit 1
fi
