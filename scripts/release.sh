# Sourced by scripts/package and scripts/windows: what makes a release the same, byte for
# byte, whoever builds the commit, wherever, whenever.
#
# - Time: every time stamp a tool writes (rcc's recorded file times, archive members, the
#   files the installer and the zip carry) is the commit's, as SOURCE_DATE_EPOCH gives it
#   to Debian's tools, to rcc, to dpkg-deb and to our own steps. A SOURCE_DATE_EPOCH already
#   set is kept, so that a source tree without its .git can be built too.
# - The builder's settings: the mode of new files, the order that sorting gives, and the
#   zone in which a zip writes its local times are set here rather than inherited.
# - Paths: the compilers map the source and build folders away (dpkg-buildflags on Linux,
#   cmake/mingw-w64-toolchain.cmake for Windows).
# shellcheck shell=bash

if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
    if ! SOURCE_DATE_EPOCH=$(git -C "$root" log -1 --format=%ct 2>/dev/null); then
        echo "$root is not a git checkout: set SOURCE_DATE_EPOCH to the release's time" >&2
        echo "(seconds since 1970, UTC) for its time stamps" >&2
        exit 1
    fi
fi
export SOURCE_DATE_EPOCH
umask 022
export LC_ALL=C.UTF-8 TZ=UTC
unset LANGUAGE

# Every file and folder under $1 takes the commit's time.
release_times() {
    find "$1" -exec touch -h -d "@$SOURCE_DATE_EPOCH" {} +
}

# Prints the SHA-256 of each release file and writes them, as sha256sum -c reads them, to
# SHA256SUMS in the first file's folder.
#   release_sums FILE...
release_sums() {
    local dir
    dir=$(dirname "$1")
    echo "== SHA-256 of the release files =="
    (cd "$dir" && for f in "$@"; do sha256sum "$(realpath --relative-to=. "$f")"; done) |
        tee "$dir/SHA256SUMS"
}

# A build folder last built for another commit is cleaned first: rcc records
# SOURCE_DATE_EPOCH in what it makes, and a build brings that up to date only when the
# resources themselves change, so the old commit's time would stay in the program.
#   release_build_folder BUILD
release_build_folder() {
    local stamp=$1/vavavad-source-date-epoch
    if [ -f "$1/CMakeCache.txt" ] && [ "$(cat "$stamp" 2>/dev/null)" != "$SOURCE_DATE_EPOCH" ]; then
        cmake --build "$1" --target clean >/dev/null
    fi
    mkdir -p "$1"
    echo "$SOURCE_DATE_EPOCH" >"$stamp"
}
