#!/usr/bin/env python3
"""The program's entries on an X11 taskbar, as a panel reads them from the window manager's
client list: exactly one entry (the application window, titled with the application title and
showing MAINICON at both its sizes), and none for the main window, which is marked to skip the
taskbar and is transient for the application window.

    taskbar_entries.py <WM_CLASS of the program> <title> <main window caption> <icon file>

Prints one line per check ("ok - ..." or "FAIL - ...: expected ..., found ...") and exits 1 when
any check failed.
"""
import functools
import operator
import struct
import subprocess
import sys


def xprop(*arguments):
    return subprocess.run(["xprop", *arguments], capture_output=True, text=True,
                          check=False).stdout


def property_of(window, name, format_="8u"):
    out = xprop("-id", window, "-notype", "-f", name, format_, name)
    return out.split("=", 1)[1].strip() if "=" in out else None


def client_list():
    out = xprop("-root", "-notype", "_NET_CLIENT_LIST")
    return [w.strip() for w in out.split("#", 1)[1].split(",")] if "#" in out else []


def window_class(window):
    out = xprop("-id", window, "-notype", "WM_CLASS")
    return out.split("=", 1)[1].split(",")[0].strip().strip('"') if "=" in out else None


def icons(window):
    """The images of _NET_WM_ICON: {(width, height): [ARGB, ...]}."""
    out = xprop("-id", window, "-notype", "-f", "_NET_WM_ICON", "32c", "_NET_WM_ICON")
    if "=" not in out:
        return {}
    values = [int(v) for v in out.split("=", 1)[1].replace("\n", " ").split(",") if v.strip()]
    images, at = {}, 0
    while at + 2 <= len(values):
        width, height = values[at], values[at + 1]
        images[(width, height)] = values[at + 2:at + 2 + width * height]
        at += 2 + width * height
    return images


def icon_file_image(path):
    """The first image of an .ico file with 4 bits per pixel, as ARGB rows from the top; pixels
    that the mask leaves out are None."""
    data = open(path, "rb").read()
    width, height, _, _, _, bits, _, offset = struct.unpack("<BBBBHHII", data[6:22])
    header_size = struct.unpack("<I", data[offset:offset + 4])[0]
    if bits != 4:
        raise SystemExit(f"{path}: {bits} bits per pixel, the check reads 4")
    palette_at = offset + header_size
    palette = [struct.unpack("<BBBB", data[palette_at + 4 * i:palette_at + 4 * i + 4])
               for i in range(16)]
    xor_at = palette_at + 64
    xor_row = (width * 4 + 31) // 32 * 4
    and_at = xor_at + xor_row * height
    and_row = (width + 31) // 32 * 4
    pixels = []
    for y in range(height):
        row_from_bottom = height - 1 - y
        for x in range(width):
            byte = data[xor_at + row_from_bottom * xor_row + x // 2]
            index = byte >> 4 if x % 2 == 0 else byte & 0x0F
            masked = data[and_at + row_from_bottom * and_row + x // 8] & (0x80 >> (x % 8))
            blue, green, red, _ = palette[index]
            pixels.append(None if masked else 0xFF000000 | red << 16 | green << 8 | blue)
    return (width, height), pixels


failures = 0


def expect(what, expected, found):
    global failures
    if expected == found:
        print(f"ok - taskbar: {what}: {found}")
    else:
        failures += 1
        print(f"FAIL - taskbar: {what}: expected {expected}, found {found}")


def main():
    program_class, title, caption, icon_path = sys.argv[1:5]
    ours = [w for w in client_list() if window_class(w) == program_class]
    entries, main_windows = [], []
    for window in ours:
        name = property_of(window, "_NET_WM_NAME")
        states = property_of(window, "_NET_WM_STATE", "32a") or ""
        if "_NET_WM_STATE_SKIP_TASKBAR" not in states:
            entries.append((window, name))
        if name == f'"{caption}"':
            main_windows.append((window, states))
    expect("entries of the program", f'one: "{title}"',
           f"one: {entries[0][1]}" if len(entries) == 1 else
           f"{len(entries)}: {', '.join(str(name) for _, name in entries)}")
    expect("main windows", "one, kept off the taskbar",
           "one, kept off the taskbar" if len(main_windows) == 1
           and "_NET_WM_STATE_SKIP_TASKBAR" in main_windows[0][1]
           else f"{len(main_windows)}: {[states for _, states in main_windows]}")
    if len(entries) == 1 and len(main_windows) == 1:
        transient = xprop("-id", main_windows[0][0], "-notype", "WM_TRANSIENT_FOR")
        owner = transient.rsplit("#", 1)[-1].strip() if "#" in transient else "none"
        expect("the main window is transient for", entries[0][0], owner)
    if len(entries) == 1:
        size, expected = icon_file_image(icon_path)
        shown = icons(entries[0][0])
        if size not in shown:
            expect("entry's icon", f"{size[0]}x{size[1]}", ", ".join(
                f"{w}x{h}" for w, h in shown) or "none")
            return
        different = sum(1 for want, got in zip(expected, shown[size])
                        if want is not None and want != got
                        or want is None and (got >> 24) != 0)
        expect(f"pixels of the entry's {size[0]}x{size[1]} icon unlike MAINICON's", 0,
               different)
        # The small icon, made from the same image at half its size: each of its pixels is one of
        # the four it stands for, or all of them merged as the system's default stretch mode
        # (black on white) merges them, by AND.
        small = (size[0] // 2, size[1] // 2)
        if small not in shown:
            expect("entry's small icon", f"{small[0]}x{small[1]}", ", ".join(
                f"{w}x{h}" for w, h in shown))
            return
        unlike = 0
        for y in range(small[1]):
            for x in range(small[0]):
                got = shown[small][y * small[0] + x]
                block = [expected[(2 * y + dy) * size[0] + 2 * x + dx]
                         for dy in (0, 1) for dx in (0, 1)]
                drawn = [want for want in block if want is not None]
                merged = functools.reduce(operator.and_, drawn) if drawn else None
                unlike += not any(want == got if want is not None else (got >> 24) == 0
                                  for want in block + [merged])
        expect(f"pixels of the entry's {small[0]}x{small[1]} icon unlike MAINICON's", 0, unlike)


main()
sys.exit(1 if failures else 0)
