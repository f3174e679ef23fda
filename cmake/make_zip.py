"""Makes a zip of the given files that is the same bytes from the same inputs: the entries in
the order given, each dated the same fixed day, with no owner, no permissions of the build
machine and no extra fields. Text files (.txt) get Windows' line ends, for Notepad, unless
--as-is keeps every file's bytes (a site's files, whose compressed twins are of those bytes).

    make_zip.py [--as-is] OUTPUT DATE NAME=FILE...        DATE is YYYY-MM-DD
"""

import os
import sys
import zipfile


def main(argv):
    as_is = len(argv) > 1 and argv[1] == "--as-is"
    if as_is:
        argv = argv[:1] + argv[2:]
    if len(argv) < 4:
        sys.exit(f"usage: see the description at the top of {argv[0]}")
    output, date = argv[1], argv[2]
    year, month, day = (int(part) for part in date.split("-"))
    partial = output + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for entry in argv[3:]:
            name, path = entry.split("=", 1)
            with open(path, "rb") as file:
                data = file.read()
            if name.endswith(".txt") and not as_is:
                data = data.replace(b"\r\n", b"\n").replace(b"\n", b"\r\n")
            info = zipfile.ZipInfo(name, date_time=(year, month, day, 0, 0, 0))
            info.create_system = 0  # MS-DOS: no Unix permissions or owner
            info.external_attr = 0x20  # the archive attribute, as Windows sets it
            info.compress_type = zipfile.ZIP_DEFLATED
            archive.writestr(info, data, compresslevel=9)
    os.replace(partial, output)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
