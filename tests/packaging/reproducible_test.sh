#!/usr/bin/env bash
# Builds the release files twice, from two clones of the source in folders of different
# names and depths, one after the other (minutes apart), under different time zones, locales
# and umasks, and checks that the files are the same to the byte. Where they are not, it says
# which part differs, as diffoscope finds it (inside the packages, archives and executables).
# Where another kind of file system is at hand (tmpfs in /dev/shm), the second clone lies
# there: it lists a folder's files in another order (ext4 by a hash, tmpfs by age), as
# another machine may, and a build that follows that order shows.
#   reproducible_test.sh deb SOURCE_DIR RELEASE    the .deb and its -dbgsym of that Debian
#                                             release, from scripts/package RELEASE
#   reproducible_test.sh windows SOURCE_DIR    the installer, the zip and Vavavad.exe, from
#                                         scripts/windows (its Qt must be in the cache)
# The clones hold the source folder's work tree as it is when the test starts, changes not
# yet committed included: both are made before the first build, so that a commit or an edit
# made in the source folder while the first builds reaches neither.
set -euo pipefail
kind=$1
src=$(cd "$2" && pwd)
case $kind in
deb) script=(scripts/package "$3") ;;
windows) script=(scripts/windows) ;;
*) echo "usage: reproducible_test.sh deb SOURCE_DIR RELEASE | windows SOURCE_DIR" >&2; exit 2 ;;
esac
if [ "$kind" = deb ] && [ -n "${VAVAVAD_ROOT:-}" ]; then
    echo "skipped: inside the root $VAVAVAD_ROOT; the packages are built in roots of their own"
    echo "by this test on the machine"
    exit 77
fi
git -C "$src" rev-parse --verify -q HEAD >/dev/null ||
    { echo "skipped: $src is not a git checkout"; exit 77; }

# shellcheck source=../harness/harness.sh
. "$src/tests/harness/harness.sh"
begin_test
other=$work
if [ -d /dev/shm ] && [ -w /dev/shm ] &&
    [ "$(stat -f -c %T /dev/shm)" != "$(stat -f -c %T "$work")" ] &&
    [ "$(df --output=avail -k /dev/shm | tail -n 1)" -gt $((4 * 1024 * 1024)) ]; then
    other=$(mktemp -d -p /dev/shm)
fi
remove_other() {
    [ "$other" = "$work" ] || rm -rf "$other"
}
cleanup_hooks+=(remove_other)

# A clone of HEAD (as the test started) with the work tree laid over it: files changed or
# added and not ignored are copied, files deleted are deleted.
head=$(git -C "$src" rev-parse HEAD)
clone() {
    git clone -q --no-checkout "$src" "$1"
    git -C "$1" checkout -q --detach "$head"
    (cd "$src" && git ls-files -z -m -o --exclude-standard | xargs -0r cp --parents -t "$1")
    (cd "$src" && git ls-files -z -d) | (cd "$1" && xargs -0r rm -f)
}

# Builds in the clone at $1 under the settings that follow, checks the SHA256SUMS that the
# script wrote beside its release files, and prints the files' paths relative to the clone.
#   build CLONE TZ LANG UMASK
build() {
    local dir=$1 log=$1.log sums
    if ! (cd "$dir" && umask "$4" && env -u LC_ALL -u SOURCE_DATE_EPOCH TZ="$2" LANG="$3" \
        VAVAVAD_BUILD_TESTS=OFF "${script[@]}") >"$log" 2>&1 </dev/null; then
        cat "$log" >&2
        echo "FAIL: ${script[*]} in $dir" >&2
        exit 1
    fi
    # The installer's path comes second to last from scripts/windows, the .deb's last from
    # scripts/package; the sums lie in that file's folder.
    sums=$(dirname "$(tail -n "$([ "$kind" = windows ] && echo 2 || echo 1)" "$log" | head -n 1)")/SHA256SUMS
    [ -f "$sums" ] || { cat "$log" >&2; echo "FAIL: ${script[*]} wrote no $sums" >&2; exit 1; }
    (cd "$(dirname "$sums")" && sha256sum --quiet -c SHA256SUMS >&2) ||
        { echo "FAIL: $sums does not match the files" >&2; exit 1; }
    grep -qF "$(cat "$sums")" "$log" || { echo "FAIL: ${script[*]} did not print the sums" >&2; exit 1; }
    sed 's/^[0-9a-f]*  //' "$sums" | while read -r f; do
        realpath --relative-to="$dir" "$(dirname "$sums")/$f"
    done
}

first=$work/a/vavavad
second=$other/b/reproducible/check/of-vavavad
mkdir -p "$(dirname "$first")" "$(dirname "$second")"
clone "$first"
clone "$second"
echo "== first build: $first ($(stat -f -c %T "$work")), UTC, C.UTF-8, umask 022 =="
files=$(build "$first" UTC C.UTF-8 022)
echo "== second build: $second ($(stat -f -c %T "$other")), Pacific/Auckland, fr_FR.UTF-8, umask 002 =="
files2=$(build "$second" Pacific/Auckland fr_FR.UTF-8 002)
grep -q . <<<"$files" || { echo "FAIL: ${script[*]} made no release file"; exit 1; }
if [ "$files" != "$files2" ]; then
    diff <(echo "$files") <(echo "$files2") || true
    echo "FAIL: the two builds made release files of different names"
    exit 1
fi

# diffoscope cannot look into an NSIS installer: 7-Zip can. Its listings of the two (each
# member's name, size, time and CRC, in the installer's order) are compared, which names
# the files that differ; where they agree, what differs is the installer's own script or
# header, which NSIS compresses together with the files.
#   nsis_parts FIRST SECOND
nsis_parts() {
    command -v 7z >/dev/null || { echo "  (7z is not installed: the installer's parts unread)"; return; }
    listing() { 7z l -slt "$1" | sed -n '/^----------$/,$p' | grep -E '^(Path|Size|Modified|CRC) = '; }
    if ! listing "$1" | grep -q '^Path = '; then
        echo "  (7z cannot read the installer: its parts unread)"
    elif diff <(listing "$1") <(listing "$2") >"$work/nsis.diff"; then
        echo "  the installer's files, their sizes, times and order are the same: the difference"
        echo "  lies in the installer's own script (such as the uninstaller's lines) or header"
    else
        echo "  the installer's files differ (< first, > second):"
        head -n 40 "$work/nsis.diff" | sed 's/^/    /'
    fi
}

while read -r f; do
    a=$(sha256sum <"$first/$f" | cut -d' ' -f1)
    b=$(sha256sum <"$second/$f" | cut -d' ' -f1)
    if [ "$a" = "$b" ]; then
        echo "same: $f $a"
        continue
    fi
    fail "$f differs between the two builds"
    echo "  first:  $a"
    echo "  second: $b"
    if [[ $f == *-setup.exe ]]; then
        nsis_parts "$first/$f" "$second/$f"
    elif command -v diffoscope >/dev/null; then
        # The lines that name a part (├── and │ ├──) say where the bytes differ; the first
        # lines of each difference say how.
        timeout 600 diffoscope --no-progress --text - --max-text-report-size 60000 \
            "$first/$f" "$second/$f" 2>&1 | head -n 150 | sed 's/^/  /' || true
    else
        cmp "$first/$f" "$second/$f" | sed 's/^/  /' || true
    fi
done <<<"$files"
end_checks "$(wc -l <<<"$files") release file(s), byte for byte the same from two builds"
