#!/usr/bin/env python3
"""Holds every source file of the program to the layering: each layer includes only what lies
below it, a backend reaches the portable layer only through the seam (native.h and types.h),
nothing but a backend includes a toolkit's or the system's window headers, and the Linux
desktop's layer below the Linux backends includes no toolkit's.

    check_layers.py <source root>

Prints one line for each include that breaks a rule and exits 1, or prints nothing and exits 0.
"""
import pathlib
import re
import sys

# The portable layer's modules bottom up: a module may include those of a lower floor or its own.
PORTABLE_FLOORS = [
    ["types", "callback_guard", "component", "application_title"],
    ["native", "screen", "published", "property_reader"],
    ["control"],
    ["edit", "button", "component_classes"],
    ["form"],
    ["form_reader"],
    ["application"],
    ["run_time"],
]
FLOOR_OF = {name: floor for floor, names in enumerate(PORTABLE_FLOORS) for name in names}

# What each layer may include of the project, by the first folder of the include's path.
ALLOWED = {
    "rtl": {"rtl"},
    "conversion": {"rtl", "conversion"},
    "platform": {"rtl", "platform"},
    "ui": {"rtl", "conversion", "platform", "ui"},
}

# The headers of every toolkit and window system that a backend may be written on: those in use
# (Qt, the Windows API, X11 and xcb, Wayland, emscripten) and those a future backend would bring
# (GTK with GDK and GLib, Cocoa with AppKit and Foundation), so that the portable layers stay free
# of each from its first include. The Linux desktop's own layer includes none of them either: its
# backends speak to the window system themselves.
TOOLKIT_HEADERS = (
    r"Q[A-Za-z]*|Qt[A-Za-z/]*"
    r"|(?i:windows|windowsx|winuser|wingdi|winbase|commctrl|shellapi|shlobj|uxtheme)\.h"
    r"|emscripten.*"
    r"|gtk/.*|gdk/.*|glib\.h|glib/.*|gio/.*|glib-object\.h"
    r"|Cocoa/.*|AppKit/.*|Foundation/.*|CoreFoundation/.*|CoreGraphics/.*|objc/.*")
NATIVE_HEADER = re.compile(f"^({TOOLKIT_HEADERS}|X11/.*|xcb/.*|wayland-.*)")

# The facts of a Linux desktop (the command line, whether there is a display, the session's
# signals) that every backend on one shares, whatever its toolkit: not a backend but a layer below
# them. Of the portable layer it sees the plain value types only; the backends listed here (and
# no other) may include it.
LINUX_DESKTOP = "platform/linux"
LINUX_DESKTOP_SEES = {"types"}
# All that a backend sees of the portable layer: the seam and the value types it speaks in.
SEAM_MODULES = {"native", "types"}
LINUX_BACKENDS = {"platform/qt"}

# C++ and its headers, and Objective-C++ and Objective-C, the languages of a Cocoa backend.
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".mm", ".m"}
# #import is Objective-C's include.
INCLUDE = re.compile(r'^\s*#\s*(?:include|import)\s*([<"])([^>"]+)[>"]')


def layer_of(path):
    parts = path.parts
    if parts[0] == "platform" and len(parts) > 2:
        return "platform/" + parts[1]
    return parts[0]


def module_of(path):
    return path.stem


def check(root):
    faults = []
    for folder in ["rtl", "conversion", "platform", "ui"]:
        for source in sorted((root / folder).rglob("*")):
            if source.suffix not in SOURCE_SUFFIXES:
                continue
            relative = source.relative_to(root)
            layer = layer_of(relative)
            # Each other folder of platform/ is a backend: the portable layer and itself, and
            # the Linux desktop's layer for a backend on Linux.
            allowed = ALLOWED.get(layer) or (
                {"rtl", "platform", layer} | ({LINUX_DESKTOP} if layer in LINUX_BACKENDS else set())
                if layer.startswith("platform/") else None)
            if allowed is None:
                faults.append(f"{relative}: in no known layer ({layer})")
                continue
            portable = layer in {"rtl", "conversion", "platform", "ui"}
            for number, line in enumerate(source.read_text(encoding="utf-8").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                bracket, included = match.groups()
                where = f"{relative}:{number}: {line.strip()}"
                if bracket == "<":
                    if portable and NATIVE_HEADER.match(included):
                        faults.append(f"{where}: a native header in the portable {layer} layer")
                    elif layer == LINUX_DESKTOP and NATIVE_HEADER.match(included):
                        faults.append(f"{where}: a toolkit's or window system's header in "
                                      f"{LINUX_DESKTOP}, which every Linux backend shares")
                    continue
                target = pathlib.PurePosixPath(included)
                target_layer = layer_of(target) if len(target.parts) > 1 else None
                if target_layer not in allowed:
                    faults.append(f"{where}: {layer} may not include {target_layer or included}")
                    continue
                if (layer.startswith("platform/") and layer != LINUX_DESKTOP
                        and target_layer == "platform" and module_of(target) not in SEAM_MODULES):
                    faults.append(f"{where}: {layer} may include of the portable layer only "
                                  "native.h and types.h")
                    continue
                if layer == LINUX_DESKTOP and target_layer == "platform":
                    if module_of(target) not in LINUX_DESKTOP_SEES:
                        faults.append(f"{where}: {LINUX_DESKTOP} may include of the portable layer "
                                      f"only {', '.join(sorted(LINUX_DESKTOP_SEES))}")
                    continue
                if layer == "platform" and target_layer == "platform":
                    own, theirs = module_of(relative), module_of(target)
                    if own not in FLOOR_OF or theirs not in FLOOR_OF:
                        faults.append(f"{where}: {own if own not in FLOOR_OF else theirs} has no "
                                      "floor in the portable layer's list")
                    elif FLOOR_OF[theirs] > FLOOR_OF[own]:
                        faults.append(f"{where}: {own} lies below {theirs}")
    return faults


def main(argv):
    faults = check(pathlib.Path(argv[1]))
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
