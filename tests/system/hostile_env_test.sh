#!/usr/bin/env bash
# Starts the real Vavavad in an unfriendly environment, types into it as a person would,
# and checks that it still works: its window comes up, takes a good value without a word,
# answers a bad one with its message box, closes that box on Return without a second one,
# ends with 0 on its close picture, and writes nothing into HOME or the working directory.
#   hostile_env_test.sh <path to Vavavad> <case>
# case: odd-bytes-dir | long-dir | no-locale | c-locale | french-locale | arabic-locale |
#       read-only-home | one-font-dir | no-fonts
set -euo pipefail
exe=$(realpath "$1")
case_name=$2
# shellcheck source=../harness/harness.sh
. "$(dirname "$0")/../harness/harness.sh"

require_tools Xvfb xdotool realpath timeout
begin_test
# The read-only HOME goes with the rest.
writable_again() {
    chmod -R u+w "$work" 2>/dev/null
}
cleanup_hooks+=(writable_again)

start_xserver "$work"

home="$work/home"
runtime="$work/runtime"
mkdir -p "$home" "$runtime"
chmod 700 "$runtime"
cwd="$work/cwd"
# The locale of a French desktop unless the case says otherwise; the decimal separator
# that the program must then both read and write.
locale_vars=(LANG=fr_FR.UTF-8)
separator=,
run_as=()

case "$case_name" in
odd-bytes-dir)
    # A folder name that is no valid UTF-8, as an old disk or archive may leave behind.
    cwd="$work/"$'\xff\xfe-dossier'
    ;;
long-dir)
    # About 3000 characters of nested folders, well past what old desktop code expects.
    cwd="$work"
    for i in $(seq 15); do
        cwd="$cwd/$(printf "dossier-%02d-%0190d" "$i" 0)"
    done
    ;;
no-locale)
    locale_vars=()
    separator=.
    ;;
c-locale)
    locale_vars=(LANG=C)
    separator=.
    ;;
french-locale)
    locale_vars=(LC_ALL=fr_FR.UTF-8)
    ;;
arabic-locale)
    # Its decimal separator is U+066B, which cannot be typed as part of a plain number:
    # the program falls back to the point.
    locale_vars=(LC_ALL=ar_EG.UTF-8)
    separator=.
    ;;
read-only-home)
    if [ "$(id -u)" = 0 ]; then
        # Root writes through any mode bits: the program runs as an ordinary user instead.
        command -v setpriv >/dev/null || { echo "missing setpriv"; exit 77; }
        id nobody >/dev/null 2>&1 || { echo "no user nobody"; exit 77; }
        chmod 755 "$work"
        chown nobody "$home" "$runtime"
        run_as=(setpriv --reuid="$(id -u nobody)" --regid="$(id -g nobody)" --clear-groups)
        "${run_as[@]}" test -x "$exe" || {
            # A build folder closed to others: the same executable, from a copy.
            cp "$exe" "$work/Vavavad"
            chmod 755 "$work/Vavavad"
            exe="$work/Vavavad"
        }
    fi
    # Its own HOME, without the write bit.
    chmod 555 "$home"
    ;;
one-font-dir | no-fonts)
    # Only DejaVu, or no font at all, instead of the fonts the layout names.
    fonts=
    if [ "$case_name" = one-font-dir ]; then
        fonts=$(fc-list : file 2>/dev/null | grep -i -m 1 'dejavu' | sed 's/:.*//' || true)
        [ -n "$fonts" ] || { echo "no DejaVu font installed"; exit 77; }
        fonts="<dir>$(dirname "$fonts")</dir>"
    fi
    mkdir -p "$work/fontconfig"
    cat >"$work/fontconfig/fonts.conf" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>$fonts<cachedir>$work/fontconfig/cache</cachedir></fontconfig>
EOF
    locale_vars+=(FONTCONFIG_FILE="$work/fontconfig/fonts.conf")
    ;;
*)
    echo "unknown case $case_name"
    exit 2
    ;;
esac
mkdir -p "$cwd"
[ "${#run_as[@]}" = 0 ] || chown nobody "$cwd"
# A session bus of its own, as a desktop session has, run by the program's own user.
start_session_bus "$runtime" "${run_as[@]}"

# A sanitized build keeps the options that the test run gave it (its leak suppressions
# above all); they are no part of the user's environment.
# Run as another user, the program could not read a suppressions file inside a clone
# that lies in a private folder: it gets a copy in the work folder, open to it.
readable_options() { # NAME OPTIONS
    local option kept=() IFS=:
    for option in $2; do
        if [ "${#run_as[@]}" != 0 ] && [[ $option == suppressions=* ]]; then
            install -m 644 "${option#suppressions=}" "$work/$1.supp"
            option="suppressions=$work/$1.supp"
        fi
        kept+=("$option")
    done
    echo "${kept[*]}"
}
sanitizer_vars=()
for name in ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS; do
    [ -n "${!name:-}" ] && sanitizer_vars+=("$name=$(readable_options "$name" "${!name}")")
done

(cd "$cwd" && exec env -i PATH="$PATH" DISPLAY="$DISPLAY" HOME="$home" \
    XDG_RUNTIME_DIR="$runtime" DBUS_SESSION_BUS_ADDRESS="$DBUS_SESSION_BUS_ADDRESS" \
    "${locale_vars[@]}" "${sanitizer_vars[@]}" "${run_as[@]}" "$exe") &
app=$!

windows() {
    xdotool search --pid "$app" --onlyvisible --name "$1" 2>/dev/null || true
}
# A message box: another shown window of the program, captioned with its title alone.
# (xdotool's name search also matches the window class, which is "Vavavad" for every
# window of the program, so the caption is compared here.)
boxes() {
    local w
    for w in $(windows '^Vavavad$'); do
        [ "$w" != "$wid" ] && [ "$(xdotool getwindowname "$w" 2>/dev/null)" = Vavavad ] && echo "$w"
    done
    return 0
}
ended() {
    ! kill -0 "$app" 2>/dev/null
}

wid=
for _ in $(seq 150); do
    wid=$(windows 'Zidedizirev' | head -n 1)
    [ -n "$wid" ] && break
    ended && { echo "Vavavad ended before showing its window"; cat "$work/xvfb.log"; exit 1; }
    sleep 0.1
done
[ -n "$wid" ] || { echo "no window appeared"; exit 1; }
sleep 0.3

# No box up after the program has had time to answer the latest keystroke.
expect_no_box() {
    sleep 0.7
    ended && { echo "Vavavad ended after $1"; exit 1; }
    [ -z "$(boxes)" ] || { echo "unexpected message box after $1"; exit 1; }
}

type_into_input 4700
expect_no_box "typing 4700"
# The decimal separator of the locale is read: a value with it is taken without a word.
type_into_input "4${separator}7"
expect_no_box "typing 4${separator}7"

type_into_input abc
box=
for _ in $(seq 50); do
    box=$(boxes | head -n 1)
    [ -n "$box" ] && break
    ended && { echo "Vavavad ended instead of answering abc"; exit 1; }
    sleep 0.1
done
[ -n "$box" ] || { echo "no message box for abc"; exit 1; }
echo "message box $box"
# Return from the keyboard into the focused box: the press closes it, so a release sent to
# the box itself would go to a window that no longer exists.
timeout 5 xdotool windowfocus --sync "$box" || { echo "the message box took no focus"; exit 1; }
xdotool key Return
for _ in $(seq 50); do
    [ -z "$(boxes)" ] && break
    sleep 0.1
done
[ -z "$(boxes)" ] || { echo "a message box is still up after Return (that one, or another from the restore)"; exit 1; }
# The restore writes the kept 4,7 (or 4.7) back with the separator it reads: a text it
# could not read back would raise a second box here.
expect_no_box "closing the message box"

close_app

written=$( (find "$home" -mindepth 1; find "$cwd" -mindepth 1) | head -n 5)
if [ -n "$written" ]; then
    echo "Vavavad wrote files:"
    echo "$written"
    exit 1
fi
echo "ok: $case_name: window, good and bad entries, message box closed, ended with 0, wrote nothing"
