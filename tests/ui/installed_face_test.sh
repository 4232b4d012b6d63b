#!/usr/bin/env bash
# The layout test in a font folder of its own: a face named Tahoma is installed there (a
# copy of DejaVu Serif under that name) beside Liberation Sans and DejaVu Sans, while MS Sans
# Serif and Arial are not. The installed Windows face must win over every stand-in, and
# the two missing ones must get Liberation Sans, not DejaVu Sans.
#   installed_face_test.sh <ui_tests>
set -euo pipefail
tests=$1

# shellcheck source=../harness/harness.sh
. "$(dirname "$0")/../harness/harness.sh"
require_tools fc-list
file_of() {
    fc-list -f '%{file}\n' "$1" | head -n 1
}
serif=$(file_of 'DejaVu Serif:style=Book')
sans=$(file_of 'DejaVu Sans:style=Book')
liberation=$(file_of 'Liberation Sans:style=Regular')
liberation_bold=$(file_of 'Liberation Sans:style=Bold')
for f in "$serif" "$sans" "$liberation" "$liberation_bold"; do
    [ -n "$f" ] || { echo "DejaVu Serif, DejaVu Sans or Liberation Sans is not installed"; exit 77; }
done

begin_test
mkdir "$work/fonts"
cp "$serif" "$sans" "$liberation" "$liberation_bold" "$work/fonts/"
cat >"$work/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$work/fonts</dir>
  <cachedir>$work/cache</cachedir>
  <match target="scan">
    <test name="family"><string>DejaVu Serif</string></test>
    <edit name="family" mode="assign_replace"><string>Tahoma</string></edit>
  </match>
</fontconfig>
CONF
# The folder holds what it should: the renamed face is listed as Tahoma.
FONTCONFIG_FILE="$work/fonts.conf" fc-list : family | grep -qx Tahoma ||
    { echo "fontconfig did not take the renamed face"; exit 1; }

FONTCONFIG_FILE="$work/fonts.conf" QT_QPA_PLATFORM=offscreen \
    VAVAVAD_TEST_FACES="Tahoma=Tahoma;MS Sans Serif=Liberation Sans;Arial=Liberation Sans" \
    "$tests" --gtest_filter=LayoutTest.LayoutEveryControlAsDrawn --gtest_brief=1
