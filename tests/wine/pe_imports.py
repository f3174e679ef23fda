#!/usr/bin/env python3
"""What Windows' loader reads of a program before it runs it: the versions in the PE header and
every function imported, read from the file itself as the loader reads it, so that no tool's
way of printing them (objdump's columns move from one binutils to the next) stands between.

    pe_imports.py <program.exe>

prints "os MAJOR.MINOR", "subsystem MAJOR.MINOR", then one "import DLL FUNCTION" line for each
imported function ("#N" for one imported by ordinal N). Exits with 1 on a file that is no PE
image, or whose import table cannot be followed.
"""

import struct
import sys


class NotAnImage(Exception):
    pass


def read_image(data):
    def unpack(layout, offset):
        size = struct.calcsize(layout)
        if offset < 0 or offset + size > len(data):
            raise NotAnImage(f"the file ends inside a structure at {offset:#x}")
        return struct.unpack_from(layout, data, offset)

    if data[:2] != b"MZ":
        raise NotAnImage("no MZ header")
    (pe_offset,) = unpack("<I", 0x3C)
    if data[pe_offset : pe_offset + 4] != b"PE\0\0":
        raise NotAnImage("no PE signature")
    coff = pe_offset + 4
    _, sections, _, _, _, optional_size, _ = unpack("<HHIIIHH", coff)
    optional = coff + 20
    (magic,) = unpack("<H", optional)
    if magic == 0x10B:  # PE32
        thunk_layout, ordinal_flag, directories = "<I", 1 << 31, optional + 96
    elif magic == 0x20B:  # PE32+
        thunk_layout, ordinal_flag, directories = "<Q", 1 << 63, optional + 112
    else:
        raise NotAnImage(f"unknown optional header {magic:#x}")
    os_major, os_minor = unpack("<HH", optional + 40)
    subsystem_major, subsystem_minor = unpack("<HH", optional + 48)
    import_rva, _ = unpack("<II", directories + 8)

    section_table = optional + optional_size
    spans = []
    for index in range(sections):
        header = section_table + 40 * index
        virtual_size, virtual_address, raw_size, raw_offset = unpack("<IIII", header + 8)
        spans.append((virtual_address, max(virtual_size, raw_size), raw_offset))

    def file_offset(rva):
        for start, size, raw in spans:
            if start <= rva < start + size:
                return raw + rva - start
        raise NotAnImage(f"address {rva:#x} lies in no section")

    def text_at(rva):
        start = file_offset(rva)
        end = data.find(b"\0", start)
        if end < 0:
            raise NotAnImage(f"unterminated name at {rva:#x}")
        return data[start:end].decode("ascii", "replace")

    imports = []
    descriptor = file_offset(import_rva) if import_rva else None
    while descriptor is not None:
        lookup, _, _, name_rva, address_table = unpack("<IIIII", descriptor)
        if name_rva == 0:
            break
        dll = text_at(name_rva)
        thunk = file_offset(lookup or address_table)
        while True:
            (entry,) = unpack(thunk_layout, thunk)
            if entry == 0:
                break
            if entry & ordinal_flag:
                imports.append((dll, f"#{entry & 0xFFFF}"))
            else:
                imports.append((dll, text_at((entry & 0x7FFFFFFF) + 2)))
            thunk += struct.calcsize(thunk_layout)
        descriptor += 20
    return (os_major, os_minor), (subsystem_major, subsystem_minor), imports


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: pe_imports.py <program.exe>")
    with open(sys.argv[1], "rb") as file:
        data = file.read()
    try:
        os_version, subsystem, imports = read_image(data)
    except NotAnImage as problem:
        sys.exit(f"{sys.argv[1]}: {problem}")
    print(f"os {os_version[0]}.{os_version[1]}")
    print(f"subsystem {subsystem[0]}.{subsystem[1]}")
    for dll, function in imports:
        print(f"import {dll} {function}")


if __name__ == "__main__":
    main()
