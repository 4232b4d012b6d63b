#!/usr/bin/env python3
"""Writes a zip again so that two builds of a commit give the same bytes, wherever made.

    zip-in-order.py ZIP EPOCH

CPack adds the members in the order the file system lists the staged folder, which is
another on another machine, and records the owner's user and group numbers (an "ux" extra
field), which are another for another builder. Here the members come in name order, each
with the time EPOCH gives (seconds since 1970, UTC), its mode (0755 for folders and
programs, 0644 for the rest) and nothing else; the contents are compressed again by zlib.
"""
import sys
import time
import zipfile


def main() -> int:
    path, epoch = sys.argv[1], int(sys.argv[2])
    # A zip's times are those of a clock without a zone; from 1980 on.
    stamp = max(time.gmtime(epoch)[:6], (1980, 1, 1, 0, 0, 0))
    with zipfile.ZipFile(path) as source:
        members = [(info.filename, info.is_dir(), (info.external_attr >> 16) & 0o111,
                    b"" if info.is_dir() else source.read(info))
                   for info in source.infolist()]
    with zipfile.ZipFile(path, "w") as out:
        for name, folder, executable, data in sorted(members):
            info = zipfile.ZipInfo(name, date_time=stamp)
            info.create_system = 3  # Unix: the mode below is read
            if folder:
                info.external_attr = (0o40755 << 16) | 0x10  # and MS-DOS's folder bit
                info.compress_type = zipfile.ZIP_STORED
            else:
                info.external_attr = (0o100755 if executable else 0o100644) << 16
                info.compress_type = zipfile.ZIP_DEFLATED
            out.writestr(info, data, compresslevel=9)
    return 0


if __name__ == "__main__":
    sys.exit(main())
