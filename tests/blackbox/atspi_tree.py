"""Prints what a screen reader is told of a running program over AT-SPI: one line for each
accessible object of the application named on the command line, depth first, the fields
separated by tabs:

    DEPTH  ROLE  NAME  STATES (comma-separated)  TEXT (what its text interface holds)

    atspi_tree.py APPLICATION-NAME

Exit status 1 when no such application is registered. Needs Debian's python3-gi and
gir1.2-atspi-2.0, and is run with the system's python3 (/usr/bin/python3), which has them.
"""

import sys

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402


def one_line(text):
    return text.replace("\\", "\\\\").replace("\t", "\\t").replace("\n", "\\n").replace("\r", "\\r")


def describe(node, depth, out):
    states = ",".join(
        Atspi.StateType(state).value_nick for state in node.get_state_set().get_states()
    )
    text = ""
    interfaces = node.get_interfaces()
    if "Text" in interfaces:
        text = Atspi.Text.get_text(node, 0, Atspi.Text.get_character_count(node))
    fields = [str(depth), node.get_role_name(), node.get_name(), states, text]
    out.write("\t".join(one_line(field) for field in fields) + "\n")
    for index in range(node.get_child_count()):
        child = node.get_child_at_index(index)
        if child is not None:
            describe(child, depth + 1, out)


def main(argv):
    desktop = Atspi.get_desktop(0)
    for index in range(desktop.get_child_count()):
        application = desktop.get_child_at_index(index)
        if application is not None and application.get_name() == argv[1]:
            describe(application, 0, sys.stdout)
            return 0
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
