"""Checks what the validators cannot see in an installed tree: that the AppStream metadata, the
desktop entry, the icons and the program name each other correctly. With nothing beyond
Python's standard library.

    desktop_metadata.py check-tree SHARE_DIR BIN_DIR
        for each metadata file in SHARE_DIR/metainfo: its file name is its id; the desktop entry
        it launches is in SHARE_DIR/applications; the binary it provides is in BIN_DIR and can
        be run; and that desktop entry's command is that binary, its icon is in the hicolor
        theme at the usual sizes and as a drawing, the window class it names is the program's,
        and the entry and the icon bear the metadata's id
    desktop_metadata.py exec DESKTOP_FILE
        prints the command of a desktop entry as a launcher runs it, with no file arguments
"""

import os
import sys
import xml.etree.ElementTree as ElementTree

# The icon sizes that launchers, taskbars and software centres ask the theme for.
ICON_SIZES = ("16x16", "32x32", "48x48", "64x64", "128x128")


def fail(message):
    print(f"FAIL: {message}", file=sys.stderr)
    sys.exit(1)


def ok(message):
    print(f"ok - {message}")


def desktop_entry(path):
    """The keys of the [Desktop Entry] group, untranslated ones only."""
    entry, group = {}, None
    with open(path, encoding="utf-8") as file:
        for line in file:
            line = line.rstrip("\n")
            if line.startswith("[") and line.endswith("]"):
                group = line[1:-1]
            elif group == "Desktop Entry" and "=" in line and not line.startswith("#"):
                key, value = line.split("=", 1)
                if "[" not in key:
                    entry[key.strip()] = value.strip()
    return entry


def command_of(entry):
    # Field codes (%f, %u, %i ...) stand for what a launcher fills in; with no files, nothing.
    words = [word for word in entry.get("Exec", "").split() if not word.startswith("%")]
    if not words:
        fail("the desktop entry has no command")
    return words


def check_tree(share_dir, bin_dir):
    metainfo_dir = os.path.join(share_dir, "metainfo")
    files = sorted(name for name in os.listdir(metainfo_dir) if name.endswith(".metainfo.xml"))
    if not files:
        fail(f"no metadata in {metainfo_dir}")
    for name in files:
        component = ElementTree.parse(os.path.join(metainfo_dir, name)).getroot()
        component_id = component.findtext("id")
        if name != f"{component_id}.metainfo.xml":
            fail(f"{name} holds the component {component_id}")
        ok(f"{name} is named after its id")

        launchables = component.findall("launchable[@type='desktop-id']")
        binaries = [element.text for element in component.findall("provides/binary")]
        if len(launchables) != 1 or len(binaries) != 1:
            fail(f"{name} should launch one desktop entry and provide one binary")
        binary = os.path.join(bin_dir, binaries[0])
        if not (os.path.isfile(binary) and os.access(binary, os.X_OK)):
            fail(f"the binary {binaries[0]} that {name} provides is not in {bin_dir}")
        ok(f"the binary {binaries[0]} it provides is installed")

        desktop_id = launchables[0].text
        desktop_file = os.path.join(share_dir, "applications", desktop_id)
        if not os.path.isfile(desktop_file):
            fail(f"the desktop entry {desktop_id} that {name} launches is not installed")
        entry = desktop_entry(desktop_file)
        command = command_of(entry)[0]
        if command != binaries[0]:
            fail(f"{desktop_id} runs {command}, not the binary {binaries[0]}")
        ok(f"{desktop_id} runs {command}")

        # The program names its windows' class after its executable's file name.
        if entry.get("StartupWMClass") != binaries[0]:
            fail(f"{desktop_id} expects the window class {entry.get('StartupWMClass')}")
        ok(f"{desktop_id} expects the window class {binaries[0]}")

        icon = entry.get("Icon", "")
        missing = [
            size
            for size in ICON_SIZES
            if not os.path.isfile(os.path.join(share_dir, "icons", "hicolor", size, "apps",
                                               f"{icon}.png"))
        ]
        if not os.path.isfile(os.path.join(share_dir, "icons", "hicolor", "scalable", "apps",
                                           f"{icon}.svg")):
            missing.append("scalable")
        if not icon or missing:
            fail(f"the icon '{icon}' of {desktop_id} is missing at {', '.join(missing)}")
        ok(f"the icon {icon} is in the hicolor theme at {', '.join(ICON_SIZES)} and scalable")

        # One name for the whole program: entry, metadata and icon are all called by the id.
        if desktop_id != f"{component_id}.desktop" or icon != component_id:
            fail(f"{component_id} launches {desktop_id} with the icon {icon}")
        ok(f"the desktop entry and the icon are named {component_id}")


def main(argv):
    if len(argv) == 4 and argv[1] == "check-tree":
        check_tree(argv[2], argv[3])
    elif len(argv) == 3 and argv[1] == "exec":
        print(" ".join(command_of(desktop_entry(argv[2]))))
    else:
        sys.exit(f"usage: see the description at the top of {argv[0]}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
