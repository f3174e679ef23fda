"""The conformance driver of the real program on X11: the built executable under Xvfb with openbox
(started by x11_session.sh around the runner), acted on from outside as a user acts, with
xdotool's keys and clicks and the clipboard's paste, and read back as a screen reader reads it,
over AT-SPI, with the window manager's view from the window's properties.

    /usr/bin/python3 x11_driver.py RADIX-EXECUTABLE DESIGNED-LAYOUT-HEADER

Run with the system's python3, which has python3-gi (AT-SPI) and python3-xlib. The protocol is
that of tests/conformance/README.md.

Knowing when the program is done with an action: the window manager's ping (_NET_WM_PING), sent
to the program's window, comes back only once the program has read every X event before it, so
two pings in a row see the program past all that the action set off inside it; what the window
manager does in answer (activating a window, say) is then waited for by its own properties.
"""

import json
import os
import re
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402
from Xlib import X, Xatom, display, error, protocol  # noqa: E402

# How long one wait may take before the driver gives up: a guard against a hang only.
DEADLINE = float(os.environ.get("RADIX_BLACKBOX_DEADLINE", "20"))

EDITS = ["Edit1", "Edit2", "Edit3", "Edit4"]
BUTTONS = ["Button1", "Button2", "Button3"]

CANNOT = {
    "key_fate": "from outside the program, X11 shows where a key went only by what it did",
    "hold": "the X server repeats a held key by its own clock, and a key pressed again while "
            "it is down is no repeat: how many repeats come cannot be set from outside",
    "box.shown": "the box's drawing is pixels; a screen reader is told the exact text only",
}

# The protocol's key names, as xdotool names them.
KEYS = {"Tab": "Tab", "Enter": "Return", "Escape": "Escape", "Space": "space", "Left": "Left",
        "Right": "Right", "Up": "Up", "Down": "Down", "Home": "Home", "End": "End",
        "Backspace": "BackSpace", "Delete": "Delete"}
KEYS.update({f"F{n}": f"F{n}" for n in range(1, 13)})
KEYS.update({chr(c): chr(c).lower() for c in range(ord("A"), ord("Z") + 1)})
KEYS.update({str(n): str(n) for n in range(10)})
KEYS.update({f"Numpad{n}": f"KP_{n}" for n in range(10)})


def log(*parts):
    print("x11_driver:", *parts, file=sys.stderr, flush=True)


class Refused(Exception):
    pass


def wait_until(what, condition):
    end = time.monotonic() + DEADLINE
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise Refused(f"timed out waiting until {what}")
        time.sleep(0.02)


def designed_layout(header):
    """Each control's middle, in client coordinates, from tests/common/designed_layout.h."""
    places = {}
    pattern = re.compile(r'^\s*\{"(\w+)", \w+, \{(\d+), (\d+), (\d+), (\d+)\}')
    caption = None
    with open(header, encoding="utf-8") as file:
        for line in file:
            match = pattern.match(line)
            if match:
                left, top, width, height = (int(g) for g in match.groups()[1:])
                places[match.group(1)] = (left + width // 2, top + height // 2)
            found = re.match(r'^inline constexpr const char\* kCaption = "(.*)";$', line)
            if found:
                caption = found.group(1)
    return caption, places


def xdotool(*arguments):
    subprocess.run(["xdotool", *arguments], check=True, stdout=subprocess.DEVNULL)


class X11:
    """The window manager's view of the program's windows, and the ping."""

    def __init__(self):
        self.display = display.Display()
        self.root = self.display.screen().root
        # The program answers the ping to the root window, to those who watch its structure.
        self.root.change_attributes(event_mask=X.StructureNotifyMask)
        self.atom = {name: self.display.intern_atom(name) for name in (
            "_NET_WM_PING", "WM_PROTOCOLS", "_NET_WM_PID", "_NET_WM_NAME", "UTF8_STRING",
            "_NET_ACTIVE_WINDOW", "_NET_CLIENT_LIST", "_NET_WM_STATE", "_NET_WM_STATE_HIDDEN",
            "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "WM_STATE")}
        self.token = 0

    def property(self, window, name, kind=X.AnyPropertyType):
        try:
            value = window.get_full_property(self.atom.get(name) or self.display.intern_atom(name),
                                             kind)
        except error.XError:
            return None
        return value.value if value else None

    def windows_of(self, pid):
        """Every top-level window of the process: the root's children and their children (a
        managed window lies in openbox's frame)."""
        found = []
        try:
            for child in self.root.query_tree().children:
                for window in [child] + list(child.query_tree().children):
                    pids = self.property(window, "_NET_WM_PID", Xatom.CARDINAL)
                    if pids and pids[0] == pid:
                        found.append(window)
        except error.XError:
            pass  # a window went away while it was looked at: the next look sees the rest
        return found

    def title(self, window):
        value = self.property(window, "_NET_WM_NAME")
        return value.decode("utf-8") if isinstance(value, bytes) else value

    def transient_windows(self, pid, main):
        boxes = []
        for window in self.windows_of(pid):
            if window.id == main.id:
                continue
            transient = self.property(window, "WM_TRANSIENT_FOR", Xatom.WINDOW)
            if transient:
                boxes.append(window)
        return boxes

    def active(self):
        value = self.property(self.root, "_NET_ACTIVE_WINDOW", Xatom.WINDOW)
        return value[0] if value else None

    def has_input_focus(self, window):
        focus = self.display.get_input_focus().focus
        return isinstance(focus, int) is False and focus.id == window.id

    def states(self, window):
        atoms = self.property(window, "_NET_WM_STATE", Xatom.ATOM) or []
        return {self.display.get_atom_name(a) for a in atoms}

    def managed_and_active(self, window):
        return self.property(window, "WM_STATE") is not None and self.active() == window.id \
            and self.has_input_focus(window)

    def ping(self, window):
        """Returns once the program has read every X event sent before."""
        self.token += 1
        token = self.token
        event = protocol.event.ClientMessage(
            window=window, client_type=self.atom["WM_PROTOCOLS"],
            data=(32, [self.atom["_NET_WM_PING"], token, window.id, 0, 0]))
        window.send_event(event, event_mask=X.NoEventMask)
        self.display.flush()
        end = time.monotonic() + DEADLINE
        while time.monotonic() < end:
            while self.display.pending_events():
                answer = self.display.next_event()
                if answer.type == X.ClientMessage and answer.client_type == \
                        self.atom["WM_PROTOCOLS"]:
                    fields = answer.data[1]
                    if fields[0] == self.atom["_NET_WM_PING"] and fields[1] == token:
                        return
            time.sleep(0.005)
        raise Refused("the program did not answer the window manager's ping")


class Driver:
    def __init__(self, program, header):
        self.caption, self.places = designed_layout(header)
        self.x = X11()
        self.process = subprocess.Popen([program], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL)
        self.exit_code = None
        self.window = wait_until("the main window appears", self.find_main_window)
        wait_until("the main window is managed and active",
                   lambda: self.x.managed_and_active(self.window))
        self.settle()
        self.application = wait_until("the program is told of over AT-SPI", self.find_application)
        wait_until("Edit1 has the focus, as a screen reader is told",
                   lambda: self.focus() == "Edit1")

    # --- finding things ----------------------------------------------------------------------

    def find_main_window(self):
        if self.process.poll() is not None:
            raise Refused(f"the program ended with exit code {self.process.returncode}")
        for window in self.x.windows_of(self.process.pid):
            if self.x.title(window) == self.caption and \
                    self.x.property(window, "WM_STATE") is not None:
                return window
        return None

    def find_application(self):
        desktop = Atspi.get_desktop(0)
        for index in range(desktop.get_child_count()):
            application = desktop.get_child_at_index(index)
            try:
                if application is not None and \
                        application.get_process_id() == self.process.pid:
                    application.set_cache_mask(Atspi.Cache.NONE)
                    return application if self.frame(application) else None
            except gi.repository.GLib.Error:
                continue
        return None

    def frame(self, application=None):
        application = application or self.application
        for index in range(application.get_child_count()):
            child = application.get_child_at_index(index)
            if child is not None and child.get_role() == Atspi.Role.FRAME and \
                    child.get_name() == self.caption:
                return child
        return None

    def alert(self):
        for index in range(self.application.get_child_count()):
            child = self.application.get_child_at_index(index)
            if child is not None and child.get_role() == Atspi.Role.ALERT:
                return child
        return None

    def controls(self):
        """The main window's controls by name: its edit boxes and buttons, each in the order of
        the description, which is the order Qt tells them in."""
        frame = self.frame()
        edits, buttons = [], []
        for index in range(frame.get_child_count()):
            child = frame.get_child_at_index(index)
            # By the role itself, not its name, which differs between releases ("push button" in
            # Debian 12's AT-SPI 2.46, "button" in Debian 13's 2.56).
            role = child.get_role() if child is not None else None
            if role == Atspi.Role.TEXT:
                edits.append(child)
            elif role == Atspi.Role.PUSH_BUTTON:
                buttons.append(child)
        if len(edits) != 4 or len(buttons) != 3:
            raise Refused(f"the window shows {len(edits)} edit boxes and {len(buttons)} buttons")
        return dict(zip(EDITS + BUTTONS, edits + buttons))

    def focus(self):
        for name, control in self.controls().items():
            if control.get_state_set().contains(Atspi.StateType.FOCUSED):
                return name
        return None

    # --- waiting for the program ----------------------------------------------------------

    def ended(self):
        if self.exit_code is None and self.process.poll() is not None:
            self.exit_code = self.process.returncode
        return self.exit_code is not None

    def settle(self):
        """Waits until the program is done with what was sent, and with what the window manager
        did in answer: a box that came up is active with the focus, and without one the main
        window is, unless it is minimized."""
        if self.ended():
            return
        try:
            self.x.ping(self.window)
            self.x.ping(self.window)
        except Refused:
            if self.ended():
                return
            raise
        boxes = self.x.transient_windows(self.process.pid, self.window)
        if boxes:
            wait_until("the error box is managed and active",
                       lambda: self.x.managed_and_active(boxes[0]))
            self.x.ping(self.window)
            wait_until("the error box is told of over AT-SPI", lambda: self.alert() is not None)
        elif "_NET_WM_STATE_HIDDEN" not in self.x.states(self.window):
            wait_until("the main window is active",
                       lambda: self.x.managed_and_active(self.window))
            self.x.ping(self.window)

    # --- actions -----------------------------------------------------------------------------

    def keys(self, chord):
        *modifiers, key = chord.split("+") if not chord.endswith("+") else [chord]
        names = {"Ctrl": "ctrl", "Shift": "shift", "Alt": "alt"}
        if key not in KEYS or any(m not in names for m in modifiers):
            raise Refused(f"no key is named {chord}")
        name = "+".join([names[m] for m in modifiers] + [KEYS[key]])
        xdotool("key", "--clearmodifiers", name)
        self.settle()

    def type_text(self, text):
        xdotool("type", "--delay", "20", text)
        self.settle()

    def click_at_client(self, x, y):
        xdotool("mousemove", "--window", str(self.window.id), str(x), str(y), "click", "1")
        # Away again, so that the next click starts a new series rather than a double click.
        self.settle()

    def click(self, name):
        if name == "box_ok":
            alert = self.alert()
            if alert is None:
                raise Refused("no box is up")
            button = self.find_role(alert, Atspi.Role.PUSH_BUTTON)
            extents = button.get_extents(Atspi.CoordType.SCREEN)
            xdotool("mousemove", str(extents.x + extents.width // 2),
                    str(extents.y + extents.height // 2), "click", "1")
            self.settle()
            return
        if name not in self.places:
            raise Refused(f"the window has no control {name}")
        self.click_at_client(*self.places[name])
        # The pointer left where it is would make a click on the same control a double click.
        xdotool("mousemove", "--window", str(self.window.id), "0", "0")

    @staticmethod
    def find_role(node, role):
        for index in range(node.get_child_count()):
            child = node.get_child_at_index(index)
            if child is None:
                continue
            if child.get_role() == role:
                return child
            found = Driver.find_role(child, role)
            if found is not None:
                return found
        return None

    def set_text(self, name, text):
        if name not in EDITS:
            raise Refused(f"{name} is no edit box")
        # The clipboard holds the text (xclip serves it until another takes its place).
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=text.encode("utf-8"),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.click(name)
        xdotool("key", "--clearmodifiers", "ctrl+a")
        xdotool("key", "--clearmodifiers", "ctrl+v")
        self.settle()
        wait_until(f"the text is pasted into {name}", lambda: self.text_of(name) is not None)

    def window_action(self, action):
        window = str(self.window.id)
        if action == "minimize":
            xdotool("windowminimize", window)
            wait_until("the window is minimized",
                       lambda: "_NET_WM_STATE_HIDDEN" in self.x.states(self.window))
        elif action == "maximize":
            subprocess.run(["wmctrl", "-i", "-r", window, "-b", "add,maximized_vert,maximized_horz"],
                           check=True)
            wait_until("the window is maximized", lambda: {
                "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"} <=
                self.x.states(self.window))
        elif action == "restore":
            if "_NET_WM_STATE_HIDDEN" in self.x.states(self.window):
                # As a click on its taskbar entry: the window activated.
                subprocess.run(["wmctrl", "-i", "-a", window], check=True)
                wait_until("the window is shown again",
                           lambda: "_NET_WM_STATE_HIDDEN" not in self.x.states(self.window))
            else:
                subprocess.run(["wmctrl", "-i", "-r", window, "-b",
                                "remove,maximized_vert,maximized_horz"], check=True)
                wait_until("the window is restored",
                           lambda: not any("MAXIMIZED" in s for s in self.x.states(self.window)))
        elif action == "close":
            subprocess.run(["wmctrl", "-i", "-c", window], check=True)
            try:
                self.exit_code = self.process.wait(timeout=DEADLINE)
            except subprocess.TimeoutExpired:
                raise Refused("the program did not end after its window was closed")
            return
        else:
            raise Refused(f"no window action is named {action}")
        self.settle()

    # --- the state -----------------------------------------------------------------------

    def text_of(self, name):
        control = self.controls()[name]
        try:
            count = Atspi.Text.get_character_count(control)
            text = Atspi.Text.get_text(control, 0, count)
            if len(text) < count and len(text.encode("utf-16-le")) // 2 < count:
                # A D-Bus string cannot hold NUL: the text ends at the first one. Character by
                # character, each NUL comes as an empty string.
                text = "".join(Atspi.Text.get_text(control, i, i + 1) or "\0"
                               for i in range(count))
            return text
        except gi.repository.GLib.Error:
            return None

    @staticmethod
    def code_points(control, text, offset):
        """An AT-SPI offset in code points. Qt tells offsets in UTF-16 units, which its count
        of characters shows; a teller that counts code points is taken at its word."""
        if Atspi.Text.get_character_count(control) == len(text):
            return offset
        units = 0
        for index, character in enumerate(text):
            if units >= offset:
                return index
            units += 2 if ord(character) > 0xFFFF else 1
        return len(text)

    def box(self):
        alert = self.alert()
        if alert is None:
            return None
        # The exact message as copying it gives it: Ctrl+C on the box's button.
        marker = f"radix-conformance-marker-{time.monotonic()}"
        subprocess.run(["xclip", "-i", "-selection", "clipboard"], input=marker.encode(),
                       check=True, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        xdotool("key", "--clearmodifiers", "ctrl+c")
        self.settle()

        def copied():
            out = subprocess.run(["xclip", "-o", "-selection", "clipboard"], capture_output=True)
            text = out.stdout.decode("utf-8", "replace")
            return text if out.returncode == 0 and text != marker else None
        return {"caption": alert.get_name(), "text": wait_until("the message is copied", copied)}

    def state(self):
        if self.ended():
            return {"focus": None, "selection": None, "box": None, "ended": self.exit_code}
        states = self.x.states(self.window)
        # Minimized is hidden by the window manager's word and off the screen, unmapped.
        hidden = "_NET_WM_STATE_HIDDEN" in states and \
            self.window.get_attributes().map_state == X.IsUnmapped
        window = "minimized" if hidden else \
            "maximized" if {"_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ"} \
            <= states else "normal"
        state = {"window": window, "title": self.x.title(self.window), "ended": None}
        if self.frame() is None:
            # A minimized program's window is hidden, and a screen reader is told of none of
            # its controls: what they hold is not reported then.
            return {**state, "box": None}
        texts = {name: self.text_of(name) for name in EDITS}
        box = self.box()
        focus = None if box else self.focus()
        selection = None
        if focus in EDITS:
            control = self.controls()[focus]
            if Atspi.Text.get_n_selections(control) > 0:
                span = Atspi.Text.get_selection(control, 0)
                offsets = [span.start_offset, span.end_offset]
            else:
                offsets = [Atspi.Text.get_caret_offset(control)] * 2
            selection = [self.code_points(control, texts[focus], o) for o in offsets]
        look = [name for name, control in self.controls().items() if name in BUTTONS and
                control.get_state_set().contains(Atspi.StateType.IS_DEFAULT)]
        return {**state, "focus": focus, "selection": selection, "texts": texts,
                "default": look[0] if len(look) == 1 else None if not look else "more than one",
                "box": box}

    def quit(self):
        """Ends the program the way the user does, the box first, so that it ends as it would
        (with the sanitizers' leak check in their build); returns its exit status."""
        if self.ended():
            return 0
        try:
            if self.alert() is not None:
                xdotool("key", "--clearmodifiers", "Escape")
                self.settle()
            subprocess.run(["wmctrl", "-i", "-c", str(self.window.id)], check=True)
            return self.process.wait(timeout=DEADLINE)
        except (Refused, subprocess.CalledProcessError, subprocess.TimeoutExpired) as failure:
            log(f"the program did not end as closed ({failure}); it is stopped")
            self.process.terminate()
            try:
                self.process.wait(timeout=DEADLINE)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            return 1


def answer(value):
    sys.stdout.write(json.dumps(value, ensure_ascii=False) + "\n")
    sys.stdout.flush()


def main(argv):
    driver = Driver(argv[1], argv[2])
    answer({"ready": True, "backend": "x11", "cannot": CANNOT})
    for line in sys.stdin:
        try:
            request = json.loads(line)
            verb, arguments = request[0], request[1:]
            if verb == "quit":
                answer({"ok": True})
                status = driver.quit()
                if status != 0:
                    log(f"the program ended with exit status {status} when it was closed")
                return 0 if status == 0 else 1
            if verb == "state":
                answer({"ok": True, **driver.state()})
                continue
            if driver.ended():
                raise Refused("the program has ended")
            if verb == "keys":
                driver.keys(arguments[0])
            elif verb == "type":
                driver.type_text(arguments[0])
            elif verb == "click":
                driver.click(arguments[0])
            elif verb == "set_text":
                driver.set_text(arguments[0], arguments[1])
            elif verb == "window":
                driver.window_action(arguments[0])
            else:
                raise Refused(f"no verb is named {verb}")
            answer({"ok": True})
        except (Refused, subprocess.CalledProcessError, IndexError, ValueError) as failure:
            answer({"ok": False, "error": str(failure)})
    driver.quit()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
