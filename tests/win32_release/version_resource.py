"""Reads the version resource of a Windows executable as Windows' own version API would: the
fixed file version and every string of the StringFileInfo tables. With nothing beyond
Python's standard library, so that the test needs neither Wine nor a resource tool.

    version_resource.py EXE                 prints "file version" and each "name=value"
    version_resource.py EXE VERSION         checks the fields radix.exe must carry
"""

import struct
import sys

RT_VERSION = 16


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


class Image:
    """The sections of a PE image, to turn relative virtual addresses into file offsets."""

    def __init__(self, data):
        self.data = data
        if data[:2] != b"MZ":
            fail("not an executable: no MZ header")
        pe = struct.unpack_from("<I", data, 0x3C)[0]
        if data[pe:pe + 4] != b"PE\0\0":
            fail("not a PE image")
        sections, optional_size = struct.unpack_from("<H12xH", data, pe + 6)
        optional = pe + 24
        magic = struct.unpack_from("<H", data, optional)[0]
        directories = optional + (96 if magic == 0x10B else 112)
        self.resource_rva, _ = struct.unpack_from("<II", data, directories + 2 * 8)
        self.sections = []
        table = optional + optional_size
        for index in range(sections):
            size, rva, raw_size, raw = struct.unpack_from("<IIII", data, table + 40 * index + 8)
            self.sections.append((rva, max(size, raw_size), raw))

    def offset(self, rva):
        for start, size, raw in self.sections:
            if start <= rva < start + size:
                return raw + rva - start
        fail(f"address {rva:#x} lies in no section")


def resource(image, type_id):
    """The bytes of the first resource of the type, whatever its name and language."""
    base = image.offset(image.resource_rva)

    def first_entry(directory, wanted=None):
        named, numbered = struct.unpack_from("<HH", image.data, base + directory + 12)
        for index in range(named + numbered):
            name, target = struct.unpack_from("<II", image.data, base + directory + 16 + 8 * index)
            if wanted is None or (not name & 0x80000000 and name == wanted):
                return target
        return None

    level = first_entry(0, type_id)
    if level is None:
        fail("the executable has no version resource")
    for _ in range(2):  # name, then language
        if not level & 0x80000000:
            fail("the resource directory is cut short")
        level = first_entry(level & 0x7FFFFFFF)
    rva, size = struct.unpack_from("<II", image.data, base + level)
    start = image.offset(rva)
    return image.data[start:start + size]


def align4(offset):
    return (offset + 3) & ~3


def node(block, at):
    """One node of the version information: its key, its value and its children."""
    length, value_length, value_type = struct.unpack_from("<HHH", block, at)
    end = at + length
    key_end = at + 6
    while block[key_end:key_end + 2] != b"\0\0":
        key_end += 2
    key = block[at + 6:key_end].decode("utf-16-le")
    value_at = align4(key_end + 2)
    value_size = value_length * 2 if value_type == 1 else value_length
    value = block[value_at:value_at + value_size]
    if value_type == 1:
        value = value.decode("utf-16-le").rstrip("\0")
    children = []
    child = align4(value_at + value_size)
    while child < end:
        children.append(node(block, child))
        child = align4(child + struct.unpack_from("<H", block, child)[0])
    return key, value, children


def read(path):
    with open(path, "rb") as file:
        block = resource(Image(file.read()), RT_VERSION)
    key, fixed, children = node(block, 0)
    if key != "VS_VERSION_INFO" or struct.unpack_from("<I", fixed, 0)[0] != 0xFEEF04BD:
        fail("the version resource does not start with VS_VERSION_INFO")
    ms, ls = struct.unpack_from("<II", fixed, 8)
    version = f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"
    strings = {}
    for key, _, tables in children:
        if key == "StringFileInfo":
            for _, _, entries in tables:
                strings.update({name: text for name, text, _ in entries})
    return version, strings


def check(path, version):
    file_version, strings = read(path)
    # Each row: the field, and what it must hold exactly.
    wanted = {
        "FileDescription": "radix",
        "CompanyName": "the radix authors",
        "LegalCopyright": "Copyright (c) 2026 the radix authors. MIT License.",
        "Comments": "Converts a whole number into binary, octal and hexadecimal digits",
        "ProductName": "radix",
        "OriginalFilename": "radix.exe",
        "FileVersion": version,
        "ProductVersion": version,
    }
    failed = False
    for name, value in wanted.items():
        if strings.get(name) != value:
            print(f"FAIL: {name} is {strings.get(name)!r}, expected {value!r}", file=sys.stderr)
            failed = True
        else:
            print(f"ok - {name}: {value!r}")
    if file_version != f"{version}.0":
        print(f"FAIL: the fixed file version is {file_version}, expected {version}.0",
              file=sys.stderr)
        failed = True
    else:
        print(f"ok - fixed file version {file_version}")
    return 1 if failed else 0


def main(argv):
    if len(argv) == 2:
        file_version, strings = read(argv[1])
        print(f"file version {file_version}")
        for name, value in strings.items():
            print(f"{name}={value}")
        return 0
    if len(argv) == 3:
        return check(argv[1], argv[2])
    sys.exit(f"usage: see the description at the top of {argv[0]}")


if __name__ == "__main__":
    sys.exit(main(sys.argv))
