"""A small driver of Debian's headless Chromium over the DevTools protocol, on a pipe, and the
static web server that serves it the page: each started by the test and stopped afterwards, the
server on a free port of the loopback, the browser with a profile folder of its own.

    with StaticServer(folder) as server, Browser() as browser:
        page = browser.open(server.url("radix.html"), pixel_ratio=1)
        page.evaluate("document.title")
"""
import base64
import functools
import http.server
import io
import json
import os
import pathlib
import select
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.parse


def find_chromium():
    """The browser: $CHROMIUM, or chromium on PATH."""
    return os.environ.get("CHROMIUM") or shutil.which("chromium") or shutil.which(
        "chromium-browser")


class StaticServer:
    """python3 -m http.server's handler, on 127.0.0.1 at a port the system picks, which tells the
    browser to keep nothing (a test that takes a file away must not see it come from a cache).

    `faults` maps a path of the address to what the server does instead of serving it:
    ("missing",) answers 404, ("short", n) sends the first n bytes of the file as the whole,
    ("type", t) sends it as type t with X-Content-Type-Options: nosniff, ("stall",) answers
    nothing until clear_faults() and then 503, ("hold",) answers nothing until clear_faults() and
    then serves the file, ("serve", path) serves the file of another path. `headers` are
    sent with every answer besides its own."""

    def __init__(self, folder, headers=None):
        handler = functools.partial(_QuietHandler, directory=str(folder),
                                    extra_headers=dict(headers or {}))
        self._server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self._server.faults = self.faults = {}
        self._port = self._server.server_address[1]
        self._server.released = threading.Event()
        self._thread = threading.Thread(target=self._server.serve_forever, daemon=True)
        self._stopped = False

    def clear_faults(self):
        self.faults.clear()
        self._server.released.set()
        self._server.released = threading.Event()

    def __enter__(self):
        self._thread.start()
        return self

    def __exit__(self, *exc):
        self.stop()

    def stop(self):
        """Stops serving and closes the port, at once or when the test leaves the server; the
        server's addresses stay what they were."""
        if self._stopped:
            return
        self._stopped = True
        self.clear_faults()
        self._server.shutdown()
        self._server.server_close()
        self._thread.join()

    def url(self, path):
        return f"http://127.0.0.1:{self._port}/{path}"


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".woff": "font/woff", ".js": "text/javascript"}

    def __init__(self, *args, extra_headers, **kwargs):
        self._extra_headers = extra_headers
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        pass

    def handle(self):
        try:
            super().handle()
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser let go of an answer it no longer wanted, as a browser may

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        for name, value in self._extra_headers.items():
            self.send_header(name, value)
        super().end_headers()

    def send_head(self):
        path = urllib.parse.urlsplit(self.path).path
        fault = self.server.faults.get(path)
        if fault is None:
            return super().send_head()
        kind = fault[0]
        if kind == "serve":
            self.path = fault[1]
            return super().send_head()
        if kind == "missing":
            self.send_error(404)
            return None
        if kind == "stall":
            self.server.released.wait()
            self.send_error(503)
            return None
        if kind == "hold":
            self.server.released.wait()
            return super().send_head()
        body = pathlib.Path(self.translate_path(self.path)).read_bytes()
        if kind == "short":
            body, kind_of_file = body[:fault[1]], self.guess_type(self.path)
        elif kind == "type":
            kind_of_file = fault[1]
        else:
            raise ValueError(f"no fault is named {kind!r}")
        self.send_response(200)
        self.send_header("Content-Type", kind_of_file)
        self.send_header("Content-Length", str(len(body)))
        if kind == "type":
            self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        return io.BytesIO(body)


class ProtocolError(Exception):
    pass


class Browser:
    """Chromium headless, driven over --remote-debugging-pipe (file descriptors 3 and 4)."""

    def __init__(self, executable=None):
        self._executable = executable or find_chromium()
        self._profile = tempfile.mkdtemp(prefix="radix-web-profile-")
        self._next_id = 0
        self._events = []
        self._buffer = b""

    def __enter__(self):
        to_browser_read, self._to_browser = os.pipe()
        self._from_browser, from_browser_write = os.pipe()
        arguments = [
            self._executable, "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
            "--disable-background-networking", "--disable-component-update", "--disable-sync",
            "--disable-extensions", "--disable-default-apps", "--mute-audio",
            "--hide-scrollbars", f"--user-data-dir={self._profile}",
            "--remote-debugging-pipe", "--window-size=1024,768", "about:blank",
        ]
        # Chromium's sandbox refuses root; users of the tests are not root.
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            arguments.insert(1, "--no-sandbox")

        def hand_over_pipes():
            os.dup2(to_browser_read, 3)
            os.dup2(from_browser_write, 4)

        self._process = subprocess.Popen(arguments, pass_fds=(3, 4), preexec_fn=hand_over_pipes,
                                         stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        os.close(to_browser_read)
        os.close(from_browser_write)
        return self

    def __exit__(self, *exc):
        try:
            self.call("Browser.close")
        except (ProtocolError, OSError):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._to_browser)
        os.close(self._from_browser)
        shutil.rmtree(self._profile, ignore_errors=True)

    def _send(self, message):
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")

    def _receive(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 20)
            if not chunk:
                raise ProtocolError("the browser closed its end of the pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def call(self, method, session=None, **params):
        self._next_id += 1
        message = {"id": self._next_id, "method": method, "params": params}
        if session:
            message["sessionId"] = session
        self._send(message)
        while True:
            reply = self._receive()
            if reply.get("id") == self._next_id:
                if "error" in reply:
                    raise ProtocolError(f"{method}: {reply['error']}")
                return reply.get("result", {})
            self._events.append(reply)

    def wait_for_event(self, method, session, timeout):
        """The first event of that name in that session, or None when none came in time. The
        browser keeps sending while the page runs, so the wait ends on the time alone if need
        be; events that came earlier count too."""
        deadline = time.monotonic() + timeout
        while True:
            for index, event in enumerate(self._events):
                if event.get("method") == method and event.get("sessionId") == session:
                    return self._events.pop(index)
            if time.monotonic() > deadline:
                return None
            ready, _, _ = select.select([self._from_browser], [], [],
                                        max(0.0, deadline - time.monotonic()))
            if ready or b"\0" in self._buffer:
                self._events.append(self._receive())

    def take_events(self, method, session):
        """The events of that name in that session that came so far, taken off the queue."""
        taken = [event for event in self._events
                 if event.get("method") == method and event.get("sessionId") == session]
        self._events = [event for event in self._events if event not in taken]
        return taken

    def open(self, url, pixel_ratio=1.0, width=1024, height=768, scripts=True, prepare=None):
        """A new tab on `url`; `prepare(page)`, if given, is called before the navigation."""
        target = self.call("Target.createTarget", url="about:blank")["targetId"]
        session = self.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
        page = Page(self, session)
        page.target = target
        page.call("Page.enable")
        page.call("Runtime.enable")
        page.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=pixel_ratio, mobile=False)
        if not scripts:
            page.call("Emulation.setScriptExecutionDisabled", value=True)
        if prepare:
            prepare(page)
        if url == "about:blank":
            # The tab has that page already.
            return page
        page.call("Page.navigate", url=url)
        # Page.navigate answers before the page's own document is in: until then an evaluation
        # would run in about:blank, or in the document as it is being replaced.
        while True:
            event = self.wait_for_event("Page.frameNavigated", session, 30)
            if event is None:
                raise ProtocolError(f"{url} never came")
            frame = event["params"]["frame"]
            if "parentId" not in frame and frame.get("url") != "about:blank":
                return page


class Page:
    def __init__(self, browser, session):
        self._browser = browser
        self.session = session

    def call(self, method, **params):
        return self._browser.call(method, session=self.session, **params)

    def evaluate(self, expression, await_promise=False):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=await_promise)
        if "exceptionDetails" in result:
            raise ProtocolError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_until(self, expression, timeout=20.0):
        """Waits in the page, with requestAnimationFrame, until `expression` is true; its value
        (true for an object), or its last value when it never came true."""
        script = f"""new Promise(resolve => {{
            const deadline = performance.now() + {timeout * 1000};
            const check = () => {{
                let value;
                try {{ value = ({expression}); }} catch (error) {{ value = undefined; }}
                if (value || performance.now() > deadline)
                    resolve(value && typeof value === 'object' ? true : value);
                else requestAnimationFrame(check);
            }};
            check();
        }})"""
        return self.evaluate(script, await_promise=True)

    def key(self, key, code=None, key_code=0, text=None, modifiers=0, repeat=False):
        """A key pressed and released as the keyboard sends it: down (with its character), up."""
        params = {"key": key, "code": code or key, "windowsVirtualKeyCode": key_code,
                  "nativeVirtualKeyCode": key_code, "modifiers": modifiers,
                  "autoRepeat": repeat}
        if text is not None:
            self.call("Input.dispatchKeyEvent", type="keyDown", text=text, unmodifiedText=text,
                      **params)
        else:
            self.call("Input.dispatchKeyEvent", type="rawKeyDown", **params)
        self.call("Input.dispatchKeyEvent", type="keyUp", **params)

    def click(self, x, y, button="left"):
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button=button,
                      clickCount=1)

    def insert_text(self, text):
        self.call("Input.insertText", text=text)

    def screenshot(self, path, clip=None):
        params = {"format": "png"}
        if clip:
            params["clip"] = {**clip, "scale": 1}
        data = self.call("Page.captureScreenshot", **params)["data"]
        with open(path, "wb") as file:
            file.write(base64.b64decode(data))


def close_page(browser, page):
    """Closes the page's target (tab)."""
    targets = browser.call("Target.getTargets")["targetInfos"]
    for target in targets:
        if target.get("type") == "page" and target["targetId"] == page.target:
            browser.call("Target.closeTarget", targetId=target["targetId"])


# --- The user's keyboard -----------------------------------------------------------------------

# Keys as the keyboard sends them: key value, code, Windows key code, the character typed.
KEYS = {
    "Tab": ("Tab", "Tab", 9, None), "Enter": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, None), "Space": (" ", "Space", 32, " "),
    "Left": ("ArrowLeft", "ArrowLeft", 37, None), "Up": ("ArrowUp", "ArrowUp", 38, None),
    "Right": ("ArrowRight", "ArrowRight", 39, None),
    "Down": ("ArrowDown", "ArrowDown", 40, None), "Home": ("Home", "Home", 36, None),
    "End": ("End", "End", 35, None), "Backspace": ("Backspace", "Backspace", 8, None),
    "Delete": ("Delete", "Delete", 46, None),
    **{f"F{n}": (f"F{n}", f"F{n}", 111 + n, None) for n in range(1, 13)},
    # The keypad's digits with Num Lock on, as a keyboard sends them.
    **{f"Numpad{n}": (str(n), f"Numpad{n}", 96 + n, str(n)) for n in range(10)},
}
MODIFIERS = {"Alt": 1, "Ctrl": 2, "Shift": 8}
MODIFIER_KEYS = {"Alt": ("Alt", "AltLeft", 18), "Ctrl": ("Control", "ControlLeft", 17),
                 "Shift": ("Shift", "ShiftLeft", 16)}

# Letters of a Russian layout, by the key that types them.
RUSSIAN_KEYS = {"ж": ("Semicolon", 186), "ф": ("KeyA", 65), "ч": ("KeyX", 88)}


def key_of(name, shifted):
    """The key named as a chord names it: key value, code, Windows key code, character."""
    if name in KEYS:
        return KEYS[name]
    if name in RUSSIAN_KEYS:
        code, key_code = RUSSIAN_KEYS[name]
        character = name.upper() if shifted else name
        return (character, code, key_code, character)
    if len(name) == 1 and name.isascii() and name.isalpha():
        character = name.upper() if shifted else name.lower()
        return (character, f"Key{name.upper()}", ord(name.upper()), character)
    if len(name) == 1 and name.isascii() and name.isdigit():
        return (name, f"Digit{name}", ord(name), name)
    raise ValueError(f"no key is named {name!r}")


def chord(page, text, repeats=0):
    """Presses a chord such as "Shift+Tab" or "Alt+A": the modifiers go down first, in turn,
    then the key (held through `repeats` automatic repeats), and all go up in reverse."""
    *held, name = text.split("+")
    for modifier in held:
        if modifier not in MODIFIERS:
            raise ValueError(f"no modifier is named {modifier!r}")
    key, code, key_code, character = key_of(name, "Shift" in held)
    modifiers = 0
    for modifier in held:
        modifiers |= MODIFIERS[modifier]
        m_key, m_code, m_key_code = MODIFIER_KEYS[modifier]
        page.call("Input.dispatchKeyEvent", type="rawKeyDown", key=m_key, code=m_code,
                  windowsVirtualKeyCode=m_key_code, modifiers=modifiers)
    # With Ctrl or Alt held a key types no character of its own.
    typed = character if not (modifiers & (MODIFIERS["Ctrl"] | MODIFIERS["Alt"])) else None
    for repeat in range(repeats + 1):
        params = dict(key=key, code=code, windowsVirtualKeyCode=key_code, modifiers=modifiers,
                      autoRepeat=repeat > 0)
        if typed is not None:
            page.call("Input.dispatchKeyEvent", type="keyDown", text=typed, **params)
        else:
            page.call("Input.dispatchKeyEvent", type="rawKeyDown", **params)
    page.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
              windowsVirtualKeyCode=key_code, modifiers=modifiers)
    for modifier in reversed(held):
        modifiers &= ~MODIFIERS[modifier]
        m_key, m_code, m_key_code = MODIFIER_KEYS[modifier]
        page.call("Input.dispatchKeyEvent", type="keyUp", key=m_key, code=m_code,
                  windowsVirtualKeyCode=m_key_code, modifiers=modifiers)


def type_text(page, text):
    """Types each character with one key press: a letter or digit by its key (Shift for a capital
    letter), any other character as the keyboard's layout sends a key that carries it."""
    for character in text:
        if character.isascii() and character.isalnum():
            chord(page, ("Shift+" if character.isupper() else "") + character)
        elif character == " " or character in RUSSIAN_KEYS:
            chord(page, "Space" if character == " " else character)
        else:
            page.key(character, code="", text=character)
