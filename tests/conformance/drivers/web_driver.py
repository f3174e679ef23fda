#!/usr/bin/env python3
"""The conformance driver of the web backend (tests/conformance/README.md): the built page in
Debian's Chromium headless, driven over the DevTools protocol (tests/web/browser.py), served by a
server of the driver's own from the build's folder.

    web_driver.py <folder with radix.html>

Input goes in as the browser's own input events (Input.dispatchKeyEvent, dispatchMouseEvent,
insertText), as a keyboard and a mouse give them; the state is read from the page's DOM. A key's
fate is told by the page itself: the portable layer's answer to a key it takes is to stop the
event where it arose, so a taken key's keydown never rises to the window, and one left to the
browser does.
"""
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "web"))

from browser import (Browser, ProtocolError, StaticServer, chord,  # noqa: E402
                     find_chromium, type_text)

CONTROLS = ["Edit1", "Button1", "Button2", "Button3", "Edit2", "Edit3", "Edit4"]
EDITS = ["Edit1", "Edit2", "Edit3", "Edit4"]

# Watches every keydown at the window, before anything in the page sees it and after: a key whose
# keydown was stopped on its way up was taken by the portable layer.
WATCH_KEYS = """(() => {
    window.radixDriverKeys = [];
    window.addEventListener('keydown', e => radixDriverKeys.push({key: e.code, rose: false}),
                            true);
    window.addEventListener('keydown', e => {
        const seen = radixDriverKeys[radixDriverKeys.length - 1];
        if (seen) seen.rose = true;
    }, false);
    return true;
})()"""

# What the page holds of its window, in one evaluation; positions in code points.
STATE = """(() => {
    const main = document.querySelector('.window:not(.message-box)');
    const ended = document.documentElement.dataset.exitCode;
    const points = (text, units) => [...text.slice(0, units)].length;
    const box = document.querySelector('[role=alertdialog]');
    let boxState = null;
    if (box) {
        // What the box's own copy gives: the exact message.
        const copied = new DataTransfer();
        box.dispatchEvent(new ClipboardEvent('copy', {clipboardData: copied, bubbles: true,
                                                      cancelable: true}));
        boxState = {caption: box.querySelector('.caption').textContent,
                    text: copied.getData('text/plain'),
                    shown: document.getElementById(box.getAttribute('aria-describedby'))
                        .textContent};
    }
    if (!main) {
        return {focus: null, selection: null, box: boxState,
                ended: ended === undefined ? null : Number(ended)};
    }
    const controls = [...main.querySelectorAll('.client > *')];
    const active = document.activeElement;
    const focused = controls.indexOf(active);
    const entry = document.getElementById('taskbar-entry');
    return {
        focus: focused,
        selection: focused >= 0 && active.tagName === 'INPUT'
            ? [points(active.value, active.selectionStart),
               points(active.value, active.selectionEnd)] : null,
        texts: controls.map(c => c.tagName === 'INPUT' ? c.value : null),
        defaults: controls.map(c => c.classList.contains('default')),
        window: main.hidden && entry && entry.classList.contains('minimized') ? 'minimized'
            : main.classList.contains('maximized') ? 'maximized' : 'normal',
        title: main.querySelector('.title-bar .caption').textContent,
        box: boxState,
        ended: ended === undefined ? null : Number(ended),
    };
})()"""

# Until what the page does in answer has been done: its timers of no delay, then a frame.
SETTLE = """new Promise(done => setTimeout(() => requestAnimationFrame(() => done(true)), 0))"""


class Refusal(Exception):
    pass


class CannotDo(Exception):
    pass


class WebDriver:
    def __init__(self, browser, server):
        self.browser = browser
        self.page = browser.open(server.url("radix.html"))
        ready = self.page.wait_until(
            "document.activeElement && document.activeElement.matches('.window .client > *')")
        if not ready:
            raise Refusal("the window never came with the focus on one of its controls")
        self.page.evaluate(WATCH_KEYS)

    def settle(self):
        self.page.evaluate(SETTLE, await_promise=True)

    def state(self):
        raw = self.page.evaluate(STATE)
        if "texts" not in raw:
            return raw
        focus = CONTROLS[raw["focus"]] if raw["focus"] >= 0 else None
        looks_default = [name for name, is_default in zip(CONTROLS, raw["defaults"])
                         if is_default]
        return {"focus": focus, "selection": raw["selection"],
                "texts": {name: raw["texts"][CONTROLS.index(name)] for name in EDITS},
                # More than one would be a fault, shown as all of them.
                "default": "+".join(looks_default) or None,
                "window": raw["window"], "title": raw["title"], "box": raw["box"],
                "ended": raw["ended"]}

    def selector(self, name):
        if name == "box_ok":
            return "[role=alertdialog] .message-buttons button"
        if name not in CONTROLS:
            raise Refusal(f"no control is named {name!r}")
        return (f".window:not(.message-box) .client > "
                f":nth-child({CONTROLS.index(name) + 1})")

    def click(self, selector, what):
        rect = self.page.evaluate(
            f"(() => {{ const e = document.querySelector({json.dumps(selector)}); if (!e || "
            f"e.closest('[hidden]')) return null; const r = e.getBoundingClientRect(); "
            f"return [r.left + r.width / 2, r.top + r.height / 2]; }})()")
        if rect is None:
            raise Refusal(f"{what} is not shown")
        self.page.click(*rect)
        self.settle()

    def keys(self, text, repeats=0):
        box_before = self.page.evaluate("!!document.querySelector('[role=alertdialog]')")
        self.page.evaluate("radixDriverKeys.length = 0")
        try:
            chord(self.page, text, repeats)
        except ValueError as error:
            raise Refusal(str(error))
        self.settle()
        seen = self.page.evaluate("radixDriverKeys")
        *_, name = text.split("+")
        if not seen:
            raise Refusal(f"no keydown of {text} reached the page")
        # The chord's key is the last to go down (and every repeat of it).
        last = [event for event in seen if event["key"] == seen[-1]["key"]]
        if self.page.evaluate("!!document.querySelector('[role=alertdialog]')") and \
                not box_before:
            # The program waits inside the box it brought up: the key has no settled fate.
            return {}
        fates = {"left" if event["rose"] else "taken" for event in last}
        if len(fates) != 1:
            raise Refusal(f"the repeats of {name} were not all taken or all left: {seen}")
        return {"key": fates.pop()}

    def set_text(self, name, text):
        if not name.startswith("Edit"):
            raise Refusal(f"{name} is no edit box")
        if any(c in text for c in "\r\n"):
            raise CannotDo("a text box of the page holds no line break: the browser takes every "
                           "one out of an <input>'s value, and a paste makes each a blank")
        selector = self.selector(name)
        self.click(selector, name)
        # As a paste leaves it: the whole text selected by the user, replaced by what is pasted.
        self.page.evaluate(f"(() => {{ const e = document.querySelector({json.dumps(selector)}); "
                           f"e.setSelectionRange(0, e.value.length); }})()")
        self.page.insert_text(text)
        self.settle()
        return {}

    def window(self, action):
        state = self.state()
        main = ".window:not(.message-box) .frame-box"
        if action == "minimize":
            self.click(f"{main}.minimize", "the minimize box")
        elif action == "maximize":
            self.click(f"{main}.maximize", "the maximize box")
        elif action == "restore":
            if state.get("window") == "minimized":
                self.click("#taskbar-entry", "the taskbar entry")
                self.page.wait_until("!document.querySelector('.window:not(.message-box)')"
                                     ".hidden")
            elif state.get("window") == "maximized":
                # The maximize box of a maximized window restores it.
                self.click(f"{main}.maximize", "the maximize box")
        elif action == "close":
            self.click(f"{main}.close", "the close box")
        else:
            raise Refusal(f"no window action {action!r}")
        return {}

    def perform(self, request):
        verb, arguments = request[0], request[1:]
        shapes = {"keys": (str,), "hold": (str, int), "type": (str,), "click": (str,),
                  "set_text": (str, str), "window": (str,), "state": ()}
        if verb not in shapes:
            raise Refusal(f"no request is named {verb!r}")
        if len(arguments) != len(shapes[verb]) or not all(
                isinstance(a, kind) for a, kind in zip(arguments, shapes[verb])):
            raise Refusal(f"{verb} takes {len(shapes[verb])} arguments")
        if verb == "state":
            return self.state()
        if self.page.evaluate("document.documentElement.dataset.exitCode !== undefined"):
            raise Refusal("the program has ended")
        if verb == "keys":
            return self.keys(arguments[0])
        if verb == "hold":
            if not 1 <= arguments[1] <= 100:
                raise Refusal("hold takes a chord and 1 to 100 repeats")
            return self.keys(arguments[0], arguments[1])
        if verb == "type":
            type_text(self.page, arguments[0])
            self.settle()
            return {}
        if verb == "click":
            self.click(self.selector(arguments[0]), arguments[0])
            return {}
        if verb == "set_text":
            return self.set_text(*arguments)
        return self.window(arguments[0])


def answer(fields):
    print(json.dumps({"ok": True, **fields}, ensure_ascii=False), flush=True)


def main(argv):
    if len(argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    if not find_chromium():
        print("chromium is missing; scripts/install-deps.sh test installs it", file=sys.stderr)
        return 1
    with StaticServer(pathlib.Path(argv[1])) as server, Browser() as browser:
        try:
            driver = WebDriver(browser, server)
        except (Refusal, ProtocolError) as error:
            print(error, file=sys.stderr)
            return 1
        print(json.dumps({"ready": True, "backend": "web-chromium", "cannot": {}}), flush=True)
        for line in sys.stdin:
            if not line.strip():
                continue
            try:
                request = json.loads(line)
                if not isinstance(request, list) or not request or \
                        not isinstance(request[0], str):
                    raise Refusal("a request is a JSON array, [verb, arguments...]")
                if request[0] == "quit":
                    answer({})
                    break
                answer(driver.perform(request))
            except CannotDo as cannot:
                print(json.dumps({"ok": False, "cannot": str(cannot)}), flush=True)
            except (Refusal, ProtocolError, json.JSONDecodeError) as error:
                print(json.dumps({"ok": False, "error": str(error)}), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
