#!/usr/bin/env python3
"""Reads a Windows shortcut (.lnk) and prints what Windows starts from it, one field a line:

    target=C:\\Program Files\\Vavavad\\Vavavad.exe
    working_dir=C:\\Program Files\\Vavavad
    arguments=
    description=...

The target is the local path that the link records for the file it points to (its link
information); the other fields are the link's own strings. Fields the link does not carry are
printed empty. Exits with 1 if the file is not a shortcut.
"""
import struct
import sys

HAS_ID_LIST, HAS_LINK_INFO, HAS_NAME, HAS_RELATIVE_PATH, HAS_WORKING_DIR, HAS_ARGUMENTS, \
    HAS_ICON_LOCATION, IS_UNICODE = (1 << i for i in range(8))
LINK_CLSID = bytes.fromhex("0114020000000000c000000000000046")


def c_string(data, at, unicode):
    if unicode:
        end = at
        while data[end:end + 2] != b"\0\0":
            end += 2
        return data[at:end].decode("utf-16-le")
    return data[at:data.index(b"\0", at)].decode("mbcs" if sys.platform == "win32" else "cp1252")


def read(data):
    if len(data) < 76 or struct.unpack_from("<I", data, 0)[0] != 76 or data[4:20] != LINK_CLSID:
        raise ValueError("not a shortcut")
    flags = struct.unpack_from("<I", data, 20)[0]
    at = 76
    if flags & HAS_ID_LIST:
        at += 2 + struct.unpack_from("<H", data, at)[0]
    fields = {"target": "", "working_dir": "", "arguments": "", "description": ""}
    if flags & HAS_LINK_INFO:
        size, header_size, info_flags = struct.unpack_from("<III", data, at)
        local_base, = struct.unpack_from("<I", data, at + 16)
        if info_flags & 1:  # VolumeIDAndLocalBasePath
            if header_size >= 0x24:
                local_base_unicode, = struct.unpack_from("<I", data, at + 28)
                fields["target"] = c_string(data, at + local_base_unicode, True)
            else:
                fields["target"] = c_string(data, at + local_base, False)
        at += size
    unicode = bool(flags & IS_UNICODE)
    for flag, name in ((HAS_NAME, "description"), (HAS_RELATIVE_PATH, None),
                       (HAS_WORKING_DIR, "working_dir"), (HAS_ARGUMENTS, "arguments"),
                       (HAS_ICON_LOCATION, None)):
        if flags & flag:
            count, = struct.unpack_from("<H", data, at)
            at += 2
            width = 2 if unicode else 1
            text = data[at:at + count * width]
            at += count * width
            if name:
                # Wine counts the string's terminator in and writes it; Windows does not.
                fields[name] = text.decode("utf-16-le" if unicode else "cp1252").rstrip("\0")
    return fields


def main():
    try:
        with open(sys.argv[1], "rb") as f:
            fields = read(f.read())
    except (OSError, ValueError, struct.error) as error:
        print(f"{sys.argv[1]}: {error}", file=sys.stderr)
        return 1
    for name, value in fields.items():
        print(f"{name}={value}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
