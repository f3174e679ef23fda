#!/usr/bin/env python3
"""The runner against a scripted driver of known answers: a run passes only when every
expectation holds or is declared unknowable, and fails on a wrong value, an unreported field, a
driver's refusal, a driver that dies, a scenario file that cannot be read, and a run that checked
nothing."""

import os
import subprocess
import sys
import tempfile
import textwrap

HERE = os.path.dirname(os.path.abspath(__file__))

# The scripted driver: the program's start state; "keys" moves the focus to Button1; "click"
# is refused; the verb "window" is declared impossible, and the field "default" unknowable.
DRIVER = textwrap.dedent('''
    import json, sys
    cannot = json.loads(sys.argv[1]) if len(sys.argv) > 1 else {}
    print(json.dumps({"ready": True, "backend": "scripted", "cannot": cannot}), flush=True)
    focus = "Edit1"
    for line in sys.stdin:
        request = json.loads(line)
        if request[0] == "state":
            answer = {"ok": True, "focus": focus, "selection": [0, 1],
                      "texts": {"Edit1": "1\\u0000", "Edit2": "", "Edit3": "", "Edit4": ""},
                      "window": "normal", "title": "T", "box": None, "ended": None}
        elif request[0] == "keys":
            focus = "Button1"
            answer = {"ok": True, "key": "taken"}
        elif request[0] == "type" and request[1] == "die":
            sys.exit(3)
        elif request[0] == "window" and request[1] == "maximize":
            answer = {"ok": False, "cannot": "no maximize box"}
        elif request[0] == "click":
            answer = {"ok": False, "error": "no such control"}
        else:
            answer = {"ok": True}
        print(json.dumps(answer), flush=True)
        if request[0] == "quit" and len(sys.argv) > 2:
            sys.exit(int(sys.argv[2]))
''')

# Each row: a name, the scenario file, the cannot declaration, the exit status and a text the
# output must hold.
CASES = [
    ("right values pass", '== s\nstate => focus="Edit1" texts.Edit1="1\\u0000" selected="1"\n'
     'keys "Tab" => key="taken" focus="Button1" selected=null\n', "{}", 0, "1 passed"),
    ("a wrong value fails", '== s\nkeys "Tab" => focus="Button2"\n', "{}", 1,
     'focus: expected "Button2", got "Button1"'),
    ("a wrong key fate fails", '== s\nkeys "Tab" => key="left"\n', "{}", 1,
     'key: expected "left", got "taken"'),
    ("an unreported field fails", '== s\nstate => default=null\n', "{}", 1,
     "did not report default"),
    ("an unknowable field is skipped, saying why", '== s\nstate => default=null focus="Edit1"\n',
     '{"default": "nothing is drawn"}', 0, "not checked: default (default: nothing is drawn)"),
    ("an impossible verb skips its scenario", '== s\nwindow "close" => ended=0\n'
     '== t\nstate => focus="Edit1"\n', '{"window": "no frame"}', 0,
     "SKIP  s: the driver cannot window: no frame"),
    ("an unknowable part of an object is left out", '== s\nstate => texts={"Edit1": '
     '"1\\u0000", "Edit2": "", "Edit3": "", "Edit4": "", "Edit5": "x"}\n',
     '{"texts.Edit5": "no such box"}', 0, "not checked: texts.Edit5"),
    ("an impossible action skips its scenario", '== s\nwindow "close" => ended=0\n'
     '== t\nwindow "minimize" => focus="Edit1"\n', '{"window close": "no close box"}', 0,
     "SKIP  s: the driver cannot window close: no close box"),
    ("a request the driver cannot do skips its scenario", '== s\nwindow "maximize" => '
     'window="maximized"\n== t\nstate => focus="Edit1"\n', "{}", 0,
     "SKIP  s: the driver cannot do [\"window\", \"maximize\"]: no maximize box"),
    ("a run that checked nothing fails", '== s\nwindow "close" => ended=0\n',
     '{"window": "no frame"}', 1, "every scenario was skipped"),
    ("a driver that ends badly after quit fails", '== s\nstate => focus="Edit1"\n', "{}", 1,
     "the driver ended with exit status 23", 23),
    ("a refusal fails", '== s\nclick "Nothing" => focus="Edit1"\n', "{}", 1, "no such control"),
    ("a driver that dies fails", '== s\ntype "die" => focus="Edit1"\n', "{}", 1,
     "the driver ended (exit status 3)"),
    ("a scenario that checks nothing is refused", '== s\nkeys "Tab"\n', "{}", 1,
     "checks nothing"),
    ("an unknown field is refused", '== s\nstate => colour="red"\n', "{}", 1,
     "no state field is named 'colour'"),
    ("an unknown verb is refused", '== s\npress "Tab" => focus="Edit1"\n', "{}", 1,
     "no verb is named 'press'"),
    ("long texts are written out", '== s\nstate => texts.Edit1={"join": [{"repeat": "1", '
     '"times": 1}, "\\u0000"]}\n', "{}", 0, "1 passed"),
]


def main():
    failures = 0
    with tempfile.TemporaryDirectory() as folder:
        driver = os.path.join(folder, "driver.py")
        with open(driver, "w", encoding="utf-8") as file:
            file.write(DRIVER)
        for name, scenario, cannot, status, expected, *rest in CASES:
            ending = rest[0] if rest else 0
            path = os.path.join(folder, "case.txt")
            with open(path, "w", encoding="utf-8") as file:
                file.write(scenario)
            command = f"{sys.executable} {driver} '{cannot}' {ending}"
            run = subprocess.run([sys.executable, os.path.join(HERE, "run.py"), "--driver",
                                  command, "--scenarios", path], capture_output=True, text=True,
                                 timeout=60)
            output = run.stdout + run.stderr
            if run.returncode != status or expected not in output:
                failures += 1
                print(f"FAIL {name}: exit status {run.returncode} (expected {status}); "
                      f"expected the output to hold {expected!r}:\n{output}")
            else:
                print(f"ok   {name}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
