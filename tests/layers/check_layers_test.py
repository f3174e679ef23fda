#!/usr/bin/env python3
"""The layer check on small trees of its own: each case one include that breaks a rule (or none),
and what the check must say of it."""
import pathlib
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).parent))
import check_layers  # noqa: E402

# A tree that keeps every rule; each case adds one file to it.
CLEAN = {
    "rtl/exceptions.h": "#include <string>\n",
    "conversion/parse_integer.cpp": '#include "rtl/exceptions.h"\n',
    "platform/control.h": '#include "platform/component.h"\n#include <memory>\n',
    "platform/form.h": '#include "platform/control.h"\n',
    "platform/qt/qt_form.cpp": '#include "platform/native.h"\n#include <QWidget>\n',
    "platform/qt/qt_session.h": '#include "platform/linux/session_signals.h"\n',
    "platform/linux/display.cpp": '#include "platform/types.h"\n#include "rtl/exceptions.h"\n'
                                  "#include <sys/socket.h>\n#include <unistd.h>\n",
    "ui/Unit1.cpp": '#include "platform/form.h"\n#include "conversion/parse_integer.h"\n',
}

CASES = [
    ("the clean tree", None, None, None),
    ("a portable module includes one above it", "platform/component_classes.h",
     '#include "platform/form.h"\n', "component_classes lies below form"),
    ("the portable layer includes a backend", "platform/form.cpp",
     '#include "platform/qt/qt_form.h"\n', "platform may not include platform/qt"),
    ("a backend includes another", "platform/win32/win32_form.cpp",
     '#include "platform/qt/qt_form.h"\n', "platform/win32 may not include platform/qt"),
    ("a backend reaches past the seam to a portable class", "platform/qt/qt_edit.cpp",
     '#include "platform/native.h"\n#include "platform/edit.h"\n',
     "platform/qt may include of the portable layer only native.h and types.h"),
    ("the conversion includes the widget layer", "conversion/digits.cpp",
     '#include "platform/form.h"\n', "conversion may not include platform"),
    ("the run-time library includes the conversion", "rtl/texts.h",
     '#include "conversion/parse_integer.h"\n', "rtl may not include conversion"),
    ("the program's window includes Qt", "ui/Unit1.h", "#include <QWidget>\n",
     "a native header in the portable ui layer"),
    ("the portable layer includes windows.h", "platform/edit.cpp", "  #  include <windows.h>\n",
     "a native header in the portable platform layer"),
    ("a file of no layer's module list", "platform/widget.cpp", '#include "platform/form.h"\n',
     "widget has no floor"),
    ("the portable layer includes Windows.h spelt as mingw-w64 allows", "platform/form.cpp",
     "#include <Windows.h>\n", "a native header in the portable platform layer"),
    ("the program's window includes GTK", "ui/Unit1.cpp", "#include <gtk/gtk.h>\n",
     "a native header in the portable ui layer"),
    ("an Objective-C++ file of the portable layer includes Cocoa", "platform/screen.mm",
     "#import <Cocoa/Cocoa.h>\n",
     "a native header in the portable platform layer"),
    ("platform/linux includes Qt", "platform/linux/display.cpp", "#include <QByteArray>\n",
     "a toolkit's or window system's header in platform/linux"),
    ("platform/linux includes GLib", "platform/linux/session_signals.cpp", "#include <glib.h>\n",
     "a toolkit's or window system's header in platform/linux"),
    ("platform/linux includes xcb", "platform/linux/display.cpp", "#include <xcb/xcb.h>\n",
     "a toolkit's or window system's header in platform/linux"),
    ("platform/linux includes a portable class", "platform/linux/command_line.h",
     '#include "platform/form.h"\n', "platform/linux may include of the portable layer only types"),
    ("platform/linux includes a backend", "platform/linux/display.cpp",
     '#include "platform/qt/qt_form.h"\n', "platform/linux may not include platform/qt"),
    ("a backend that is not Linux's includes platform/linux", "platform/win32/win32_backend.cpp",
     '#include "platform/linux/command_line.h"\n', "platform/win32 may not include platform/linux"),
    ("the portable layer includes platform/linux", "platform/form.cpp",
     '#include "platform/linux/display.h"\n', "platform may not include platform/linux"),
]


def main():
    failed = 0
    for name, path, text, expected in CASES:
        with tempfile.TemporaryDirectory() as directory:
            root = pathlib.Path(directory)
            files = dict(CLEAN)
            if path:
                files[path] = text
            for relative, content in files.items():
                (root / relative).parent.mkdir(parents=True, exist_ok=True)
                (root / relative).write_text(content, encoding="utf-8")
            faults = check_layers.check(root)
        if expected is None:
            ok = not faults
        else:
            ok = len(faults) == 1 and expected in faults[0] and faults[0].startswith(path)
        print(("ok - " if ok else "FAIL - ") + name + (f": {faults}" if not ok else ""))
        failed += not ok
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
