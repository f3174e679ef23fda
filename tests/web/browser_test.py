#!/usr/bin/env python3
"""The program in a real browser: Debian's Chromium headless, driven over the DevTools protocol
(browser.py), the page served from the build's folder by a server of the test's own.

    browser_test.py <folder with radix.html and radix_broken_form.html> [unittest arguments]

What only the page can show of the program: the start texts and focus with the page's own frame
and names for screen readers, letters of a Russian layout and the page's key events, the error
box as the page draws it (its text, its modality, the focus back where it was, a million pasted
digits, ten million pasted characters and the memory they take, its texts in the strike's own
pixels), a paste long enough for the page to put in itself, which goes in, is undone and redone as
the browser's own editing does it, the font, layout and captions at 96, 120, 144 and 192 pixels per inch from the DOM and
from a screenshot (each caption inside its button, the strike's own pixels), the stand-in of the
window before the program has come, the frame's boxes and menu, the exit codes, and the words the
page says where the window would stand when it
cannot start (the server here drops, cuts short, mistypes or stalls a file). The keys, the commands and the box that every backend shares are
the conformance scenarios (tests/conformance), which web_driver.py runs on this page.
"""
import fractions
import json
import pathlib
import re
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent / "wayland"))

from browser import (Browser, StaticServer, chord, close_page, find_chromium,  # noqa: E402
                     type_text)
from png_image import Image  # noqa: E402

FOLDER = None
SCREENSHOTS = None
server = None
browser = None

# The designed layout, read from the one table every backend's tests read.
LAYOUT_TABLE = (pathlib.Path(__file__).resolve().parent.parent / "common" /
                "designed_layout.h").read_text(encoding="utf-8")


def designed(name):
    match = re.search(rf"inline constexpr [a-z* ]*{name} = \"?([^\";]*)\"?;", LAYOUT_TABLE)
    value = match.group(1)
    return int(value) if re.fullmatch(r"-?\d+", value) else value


CONTROLS = [
    {"name": m[0], "edit": m[1] == "true", "bounds": tuple(int(v) for v in m[2:6]), "text": m[7]}
    for m in re.findall(r'\{"(\w+)", (true|false), \{(\d+), (\d+), (\d+), (\d+)\}, (\d+), '
                        r'"([^"]*)"\}', LAYOUT_TABLE)
]
NAMES = [control["name"] for control in CONTROLS]

# What the page is asked of its window, in one evaluation.
STATE = """(() => {
    const controls = [...document.querySelectorAll('.window .client > *')];
    const active = document.activeElement;
    return {
        focus: controls.indexOf(active),
        selection: active && active.tagName === 'INPUT'
            ? [active.selectionStart, active.selectionEnd] : null,
        texts: controls.map(c => c.tagName === 'INPUT' ? c.value : c.textContent),
        defaults: controls.map(c => c.classList.contains('default')),
        box: !!document.querySelector('[role=alertdialog]'),
        ended: document.documentElement.dataset.exitCode ?? null,
    };
})()"""


def open_program(name="radix.html", pixel_ratio=1.0):
    page = browser.open(server.url(name), pixel_ratio=pixel_ratio)
    return page


def wait_for_window(test, page):
    ready = page.wait_until(
        "document.activeElement && document.activeElement.matches('.window .client > *')")
    test.assertTrue(ready, "the window never came with the focus on one of its controls")


def state(page):
    return page.evaluate(STATE)


def centre_of(page, selector):
    rect = page.evaluate(f"(() => {{ const r = document.querySelector({selector!r})"
                         ".getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()")
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def control_selector(name):
    return f".window .client > :nth-child({NAMES.index(name) + 1})"


def stray_colours(colours, pixel_ratio):
    """The colours among `colours` that a strike drawn on the face (d4d0c8) in black leaves
    nowhere. At a whole ratio the strike's own pixels, or squares of them: only those two. Between
    the screen's pixels the browser's layout cannot place a text exactly (its units are 1/64 of
    a page pixel, of which 0.8 or 0.67 is a screen pixel); moved there by a transform, the
    glyphs' edges come within about 1/64 of a pixel, so each pixel is within an eighth of the
    way from the text's or the face's colour. Unplaced, a strike drawn a quarter of a pixel off
    gives pixels a quarter of the way."""
    if pixel_ratio == round(pixel_ratio):
        return sorted(set(colours) - {"000000", "d4d0c8"})

    def near(colour, to):
        return max(abs(int(colour[i:i + 2], 16) - int(to[i:i + 2], 16))
                   for i in (0, 2, 4)) <= 0xd4 // 8
    return sorted(c for c in set(colours) if not near(c, "000000") and not near(c, "d4d0c8"))


def frame_of(page, selector, pixel_ratio):
    """The element's frame in the screen's pixels: the page's CSS pixels × the ratio."""
    return page.evaluate(f"""(() => {{
        const r = document.querySelector({selector!r}).getBoundingClientRect();
        return [r.left, r.top, r.width, r.height].map(v => Math.round(v * {pixel_ratio}));
    }})()""")


def screenshot_of_frame(page, path, frame, pixel_ratio):
    """Writes the screen's pixels of `frame` (left, top, width, height in screen pixels) to
    `path` and gives them as an Image.

    The clip is asked for in the page's pixels, and Chromium makes its picture clip × ratio
    screen pixels, rounded as its version does (at 1.25 a width of 401.6 page pixels came out 502
    wide in one and 501 in another). So every edge of the clip is a page figure that holds a whole
    number of screen pixels exactly (at 1.25 a multiple of 4), the frame inside it, and the
    picture is cut to the frame afterwards."""
    def exactly(screen, direction):
        while not (fractions.Fraction(screen / pixel_ratio) * fractions.Fraction(pixel_ratio)
                   == screen):
            screen += direction
        return screen / pixel_ratio

    left, top = exactly(frame[0], -1), exactly(frame[1], -1)
    right, bottom = exactly(frame[0] + frame[2], 1), exactly(frame[1] + frame[3], 1)
    page.screenshot(str(path), clip={"x": left, "y": top, "width": right - left,
                                     "height": bottom - top})
    whole = Image(str(path))
    if (round((right - left) * pixel_ratio), round((bottom - top) * pixel_ratio)) != (
            whole.width, whole.height):
        raise AssertionError(f"the screenshot is {whole.width}x{whole.height} screen pixels, "
                             f"not the {right - left}x{bottom - top} page pixels asked for")
    inset = (frame[0] - round(left * pixel_ratio), frame[1] - round(top * pixel_ratio))
    whole.save(str(path), inset[0], inset[1], frame[2], frame[3])
    return Image(str(path))


class BrowserTest(unittest.TestCase):
    def setUp(self):
        self.page = None

    def tearDown(self):
        if self.page:
            close_page(browser, self.page)

    def start(self, name="radix.html", pixel_ratio=1.0):
        self.page = open_program(name, pixel_ratio)
        wait_for_window(self, self.page)
        return self.page


class StartTest(BrowserTest):
    def test_the_window_comes_with_its_texts_and_edit1_selected(self):
        page = self.start()
        now = state(page)
        self.assertEqual([c["text"] for c in CONTROLS], now["texts"])
        self.assertEqual(NAMES.index("Edit1"), now["focus"])
        self.assertEqual([0, 1], now["selection"])
        self.assertEqual("radix", page.evaluate("document.title"))
        window = page.evaluate("(() => { const w = document.querySelector('.window'); return "
                               "[w.getAttribute('role'), w.getAttribute('aria-label'), "
                               "w.querySelector('.caption').textContent]; })()")
        self.assertEqual(["dialog", designed("kCaption"), designed("kCaption")], window)
        self.assertTrue(page.evaluate("document.getElementById('start-failed').hidden"))

    def test_reached_as_its_folders_default_page_it_is_still_called_radix(self):
        # As "/", and as the name a server's default page has (the installed site's index.html).
        for address in ["", "index.html"]:
            with self.subTest(address=address):
                server.faults["/" + address] = ("serve", "/radix.html")
                try:
                    page = self.start(address)
                finally:
                    server.clear_faults()
                self.assertEqual("radix", page.evaluate("document.title"))
                self.assertEqual("radix", page.evaluate(
                    "document.getElementById('taskbar-title').textContent"))
                page.evaluate(
                    f"document.querySelector({control_selector('Edit1')!r}).value = 'x'")
                page.click(*centre_of(page, control_selector("Button1")))
                self.assertTrue(page.wait_until("document.querySelector('[role=alertdialog]')"))
                self.assertEqual("radix", page.evaluate(
                    "document.querySelector('[role=alertdialog] .caption').textContent"))

    def test_edit_boxes_carry_the_names_for_screen_readers(self):
        page = self.start()
        names = page.evaluate("[...document.querySelectorAll('.window .edit')]"
                              ".map(e => e.getAttribute('aria-label'))")
        # Edit1 after the window, each output after the button to its left.
        expected = [designed("kCaption")] + [
            c["text"].rstrip() for c in CONTROLS if not c["edit"]]
        self.assertEqual(expected, names)

    def test_no_control_is_in_the_browsers_focus_chain(self):
        page = self.start()
        indexes = page.evaluate("[...document.querySelectorAll('button, input')]"
                                ".map(e => e.tabIndex)")
        self.assertTrue(indexes and all(index == -1 for index in indexes), indexes)


class StartNote:
    # Whatever keeps the program from starting is said in words where its window would stand:
    # never a blank page.
    NOTE = """(() => {
        const note = [...document.querySelectorAll('.start-failed')]
            .find(e => e.getClientRects().length > 0
                       && getComputedStyle(e).visibility === 'visible');
        if (!note) return null;
        const r = note.getBoundingClientRect();
        const style = getComputedStyle(note);
        return {visible: style.visibility === 'visible' && r.width > 0 && r.height > 0
                    && r.right <= innerWidth && r.bottom <= innerHeight,
                place: [Math.round(r.left), Math.round(r.top), Math.ceil(r.width),
                        Math.ceil(r.height)],
                text: note.innerText.replace(/\\s+/g, ' '), lang: note.lang,
                markup: note.querySelectorAll(':not(p):not(code)').length,
                windows: [...document.querySelectorAll('.window')].filter(w =>
                    w.getClientRects().length > 0
                    && getComputedStyle(w).visibility === 'visible').length};
    })()"""

    def note(self, page, wait=True):
        if wait:
            page.wait_until(f"{self.NOTE} !== null", timeout=15)
        return page.evaluate(self.NOTE)

    def check_note(self, page, words, name, wait=True):
        note = self.note(page, wait)
        self.assertIsNotNone(note, "the page said nothing")
        self.assertTrue(note["visible"], note)
        for word in words:
            self.assertIn(word, note["text"])
        self.assertEqual("en", note["lang"])
        self.assertEqual(0, note["markup"])
        # In the window's place, and no window drawn empty beside it.
        self.assertEqual([designed("kLeft"), designed("kTop")], note["place"][:2])
        self.assertEqual(0, note["windows"])
        # Drawn: the note's face and its black words, none of the desktop behind it.
        path = (SCREENSHOTS or pathlib.Path(FOLDER)) / f"web-start-failed-{name}.png"
        left, top, width, height = note["place"]
        page.screenshot(str(path), clip={"x": left, "y": top, "width": width, "height": height})
        image = Image(str(path))
        colours = [image.rgb(x, y) for x in range(2, image.width - 2)
                   for y in range(2, image.height - 2)]
        self.assertNotIn("3a6ea5", colours)
        self.assertGreater(colours.count("000000"), 100)
        return note


class StartFailureTest(StartNote, BrowserTest):
    def tearDown(self):
        server.clear_faults()
        super().tearDown()

    def test_each_failure_to_start_is_said_where_the_window_would_stand(self):
        # The strike of 96 ppi.
        woff = "ms-sans-serif-13.woff"
        cases = [
            ("radix-js-missing", {"/radix.js": ("missing",)}, "",
             ["cannot start", "radix.js", "404"]),
            ("web-fonts-js-missing", {"/web-fonts.js": ("missing",)}, "",
             ["cannot start", "web-fonts.js", "404"]),
            ("wasm-missing", {"/radix.wasm": ("missing",)}, "",
             ["cannot start", "radix.wasm", "404"]),
            ("wasm-cut-short", {"/radix.wasm": ("short", 4096)}, "",
             ["cannot start", "radix.wasm", "cut short", "4096 bytes"]),
            ("radix-js-as-text", {"/radix.js": ("type", "text/plain")}, "",
             ["cannot start", "radix.js", "text/plain", "not as JavaScript"]),
            ("web-fonts-js-as-text", {"/web-fonts.js": ("type", "text/plain")}, "",
             ["cannot start", "web-fonts.js", "text/plain", "not as JavaScript"]),
            # The time-out, shortened for the test: what has not come is named.
            ("font-stalls", {f"/{woff}": ("stall",)}, "?start-timeout=1",
             ["cannot start", woff, "did not come within 1 second."]),
            ("wasm-stalls", {"/radix.wasm": ("stall",)}, "?start-timeout=1",
             ["cannot start", "radix.wasm", "did not come"]),
            ("radix-js-stalls", {"/radix.js": ("stall",)}, "?start-timeout=1",
             ["cannot start", "radix.js", "did not come"]),
        ]
        for name, faults, query, words in cases:
            with self.subTest(name):
                # Each case's faults go with it, whatever it found, so that a failing case leaves
                # the next one its own page.
                server.faults.update(faults)
                try:
                    self.page = open_program("radix.html" + query)
                    self.check_note(self.page, words, name)
                finally:
                    if self.page:
                        close_page(browser, self.page)
                    self.page = None
                    server.clear_faults()

    def test_a_page_without_javascript_says_so(self):
        self.page = browser.open(server.url("radix.html"), scripts=False)
        self.assertIsNotNone(browser.wait_for_event("Page.loadEventFired", self.page.session, 15))
        self.check_note(self.page, ["cannot start", "JavaScript", "turned off"], "no-javascript",
                        wait=False)

    def test_a_page_opened_from_a_file_says_how_to_serve_it(self):
        folder = pathlib.Path(FOLDER).resolve()
        self.page = browser.open(folder.joinpath("radix.html").as_uri())
        note = self.check_note(self.page, ["cannot start from a file", "http://127.0.0.1:8000/"
                                           "radix.html"], "from-a-file")
        self.assertIn(f"python3 -m http.server -d '{folder}/' 8000", note["text"])
        # And nothing else comes after the note: the program is held back.
        self.assertFalse(self.page.wait_until("document.querySelector('.window')", timeout=1))


class StandInTest(StartNote, BrowserTest):
    # Until the program has come, the page shows its window as the program will draw it, from
    # its first paint: a stand-in that nothing acts on, with a word that the program is loading.
    STAND_IN_READY = """(() => {
        const client = document.querySelector('#standin .client');
        const style = client && getComputedStyle(client);
        return [...document.querySelectorAll('link[rel=stylesheet]')].every(link => link.sheet)
            && style && getComputedStyle(client.parentNode).display !== 'none'
            && document.fonts.check(style.fontSize + ' ' + style.fontFamily)
            && document.querySelector('#standin .icon').complete;
    })()"""
    LOADING = """(() => {
        const word = document.getElementById('loading');
        const r = word && word.getBoundingClientRect();
        return word && {text: word.textContent, role: word.getAttribute('role'), lang: word.lang,
                        drawn: !word.hidden && r.width > 0 && r.height > 0
                            && getComputedStyle(word).visibility === 'visible'};
    })()"""

    def tearDown(self):
        server.clear_faults()
        super().tearDown()

    def status_texts(self, page):
        """What a screen reader finds of the page's status lines."""
        nodes = page.call("Accessibility.getFullAXTree")["nodes"]
        by_id = {node["nodeId"]: node for node in nodes}

        def text(node):
            own = node.get("name", {}).get("value", "") if node["role"]["value"] in (
                "StaticText", "text") else ""
            return own + "".join(text(by_id[child]) for child in node.get("childIds", [])
                                 if child in by_id)
        return [text(node) for node in nodes if not node.get("ignored")
                and node.get("role", {}).get("value") == "status"]

    def test_the_stand_in_is_the_window_until_the_program_takes_its_place(self):
        for pixel_ratio in (1.0, 1.25, 1.5, 2.0):
            with self.subTest(pixel_ratio=pixel_ratio):
                try:
                    self.check_stand_in_and_take_over(pixel_ratio)
                finally:
                    server.clear_faults()
                    if self.page:
                        close_page(browser, self.page)
                    self.page = None

    def check_stand_in_and_take_over(self, pixel_ratio):
        # The program's files held back: the page as it stands before they have come.
        server.faults.update({"/radix.js": ("hold",), "/radix.wasm": ("hold",)})
        page = self.page = open_program(pixel_ratio=pixel_ratio)
        self.assertTrue(page.wait_until(self.STAND_IN_READY), "no stand-in came")
        loading = page.evaluate(self.LOADING)
        self.assertEqual({"text": "Loading radix…", "role": "status", "lang": "en",
                          "drawn": True}, loading)
        self.assertIn("Loading radix…", self.status_texts(page))

        frame = frame_of(page, "#standin", pixel_ratio)
        self.assertEqual([designed("kLeft"), designed("kTop")], frame[:2])
        edit1 = frame_of(page, "#standin .client > :first-child", pixel_ratio)
        ppi = round(96 * pixel_ratio)
        folder = SCREENSHOTS or pathlib.Path(FOLDER)
        stand_in = screenshot_of_frame(page, folder / f"web-stand-in-{ppi}ppi.png", frame,
                                       pixel_ratio)

        # Inert: a press on a button or in an edit box, Tab and a typed digit do nothing.
        page.click(*centre_of(page, "#standin .button"))
        page.click(*centre_of(page, "#standin .edit"))
        chord(page, "Tab")
        type_text(page, "7")
        self.assertEqual({"focus": "BODY", "texts": ["1", "", "", ""]}, page.evaluate(
            """({focus: document.activeElement.tagName,
                 texts: [...document.querySelectorAll('#standin .edit')].map(e => e.value)})"""))

        # The program comes and takes the stand-in's place: before every frame the page draws
        # from now on, exactly one window is drawn, the stand-in or the program's.
        page.evaluate("""window.radixWindowsDrawn = [];
            (function count() {
                radixWindowsDrawn.push([...document.querySelectorAll('.window')]
                    .filter(w => w.getClientRects().length > 0).length);
                requestAnimationFrame(count);
            })()""")
        server.clear_faults()
        wait_for_window(self, page)
        self.assertEqual({1}, set(page.evaluate("radixWindowsDrawn")))
        self.assertEqual({"standIns": 0, "loading": False}, page.evaluate(
            f"""({{standIns: document.querySelectorAll('#standin').length,
                   loading: ({self.LOADING}).drawn}})"""))
        self.assertEqual([], self.status_texts(page))
        now = state(page)
        self.assertEqual((NAMES.index("Edit1"), [0, 1]), (now["focus"], now["selection"]))
        self.assertEqual(frame, frame_of(page, ".window", pixel_ratio))
        program = screenshot_of_frame(page, folder / f"web-program-{ppi}ppi.png", frame,
                                      pixel_ratio)
        # Pixel for pixel the same, but for Edit1, where the program's caret and selection are.
        inside_edit1 = (range(edit1[0] - frame[0], edit1[0] - frame[0] + edit1[2]),
                        range(edit1[1] - frame[1], edit1[1] - frame[1] + edit1[3]))
        differ = [(x, y) for y in range(frame[3]) for x in range(frame[2])
                  if not (x in inside_edit1[0] and y in inside_edit1[1])
                  and stand_in.rgb(x, y) != program.rgb(x, y)]
        self.assertEqual([], differ[:20], f"{len(differ)} pixels differ")

        # And the program is the program: a conversion works.
        type_text(page, "255")
        page.click(*centre_of(page, control_selector("Button1")))
        self.assertEqual("11111111", state(page)["texts"][NAMES.index("Edit2")])

    def test_without_its_start_up_script_the_page_says_so_after_the_start_time_out(self):
        server.faults["/radix-start.js"] = ("missing",)
        page = self.page = open_program()
        self.assertTrue(page.wait_until(self.STAND_IN_READY), "no stand-in came")
        late = """(() => {
            const note = document.getElementById('start-script-missing');
            return {delay: getComputedStyle(note).animationDelay,
                    visibility: getComputedStyle(note).visibility};
        })()"""
        # Said only when the start's own time-out would have said what did not come.
        self.assertEqual({"delay": "25s", "visibility": "hidden"}, page.evaluate(late))
        # The time-out's end, without its wait: every animation of the page at its end.
        page.evaluate("document.getAnimations().forEach(a => a.finish())")
        self.check_note(page, ["cannot start", "radix-start.js"], "start-script-missing")
        self.assertFalse(page.evaluate(self.LOADING)["drawn"])


class KeysTest(BrowserTest):
    # What only the page can show of the keyboard: letters of a Russian layout, whose keys are
    # told by their codes, and the page's own events. The keys every backend shares are the
    # conformance scenarios' (tests/conformance), which this backend's driver runs.
    def test_alt_with_a_russian_letter_types_nothing_and_the_letter_alone_types(self):
        page = self.start()
        type_text(page, "255")
        for letter in ["ж", "ф"]:
            chord(page, f"Alt+{letter}")
            now = state(page)
            self.assertEqual("Edit1", NAMES[now["focus"]], f"focus after Alt+{letter}")
            self.assertEqual("255", now["texts"][NAMES.index("Edit1")],
                             f"Edit1 after Alt+{letter}")
            self.assertFalse(now["box"], f"an error box came after Alt+{letter}")
        type_text(page, "ж")
        self.assertEqual("255ж", state(page)["texts"][NAMES.index("Edit1")])

    def test_a_taken_key_types_nothing_and_its_release_does_nothing(self):
        page = self.start()
        page.evaluate("window.seen = []; for (const kind of ['keypress', 'input', 'keyup']) "
                      "document.addEventListener(kind, e => seen.push(kind + ':' + e.key), true)")
        chord(page, "Tab")
        chord(page, "Enter")
        chord(page, "Alt+A")
        seen = page.evaluate("seen")
        self.assertFalse([event for event in seen if event.startswith(("keypress", "input"))],
                         seen)


class EditingTest(BrowserTest):
    # A text of a quarter of a million characters or more that comes into an edit box at once is
    # put in by the page (web_long_text.js), which keeps its undo, unless the browser has edited
    # the box before; a shorter one by the browser's own editing. Either way the box must end up
    # as the browser's editing leaves it, and its undo must take every edit back.
    LONG = 1 << 18

    def test_a_paste_long_or_short_goes_in_is_undone_and_redone_as_the_browsers_own(self):
        start_text = next(c["text"] for c in CONTROLS if c["name"] == "Edit1")
        edit1 = f"document.querySelector({control_selector('Edit1')!r})"
        browser.call("Browser.grantPermissions", permissions=["clipboardReadWrite"])
        # How it comes in, how long it is, and what was typed into the box before it (the page
        # leaves a paste to the browser once the browser's undo holds an edit of the box).
        cases = [("insertText", 1000, ""), ("insertText", self.LONG, ""), ("Ctrl+V", 1000, ""),
                 ("Ctrl+V", self.LONG, ""), ("insertText", self.LONG, "12")]
        for way, length, typed in cases:
            with self.subTest(way=way, length=length, typed=typed):
                self.check_paste_and_its_undo(way, "7" * length, typed, start_text, edit1)

    def check_paste_and_its_undo(self, way, body, typed, start_text, edit1):
        page = self.start()
        self.assertEqual([0, len(start_text)], state(page)["selection"])
        type_text(page, typed)
        text = body + "\r\n8\n9\n\r\n"
        if way == "insertText":
            page.insert_text(text)
        else:
            self.assertEqual("written", page.evaluate(
                f"navigator.clipboard.writeText({json.dumps(text)}).then(() => 'written')",
                await_promise=True))
            chord(page, "Ctrl+V")
        # The line breaks at its end go, the others are blanks, as the browser makes them in a
        # line of text.
        pasted = typed + body + " 8 9"

        def now():
            return page.evaluate(f"[{edit1}.value, {edit1}.selectionStart, {edit1}.selectionEnd]")

        self.assertEqual([pasted, len(pasted), len(pasted)], now())
        # Scrolled to show the caret, at the box's right edge.
        self.assertTrue(page.evaluate(
            f"{edit1}.scrollLeft === {edit1}.scrollWidth - {edit1}.clientWidth"))
        type_text(page, "1")
        self.assertEqual([pasted + "1", len(pasted) + 1, len(pasted) + 1], now())
        if typed:
            # The browser's own paste: its undo, in its own steps, takes every edit back.
            for _ in range(4):
                chord(page, "Ctrl+Z")
            self.assertEqual([start_text, 0, len(start_text)], now())
        else:
            # The key typed after the paste goes first, then the paste, which gives back the
            # text it replaced, selected as it was.
            chord(page, "Ctrl+Z")
            self.assertEqual([pasted, len(pasted), len(pasted)], now())
            chord(page, "Ctrl+Z")
            self.assertEqual([start_text, 0, len(start_text)], now())
            for redo in ["Ctrl+Y", "Ctrl+Shift+Z"]:
                chord(page, redo)
                self.assertEqual([pasted, len(pasted), len(pasted)], now(), redo)
                chord(page, "Ctrl+Z")
                self.assertEqual([start_text, 0, len(start_text)], now(), redo)
        # A key typed after the undo starts anew: nothing is left to redo.
        type_text(page, "2")
        chord(page, "Ctrl+Y")
        self.assertEqual(["2", 1, 1], now())
        close_page(browser, page)
        self.page = None


class ErrorBoxTest(BrowserTest):
    def bring_up_box(self, page, text, by="Button1"):
        page.evaluate(f"document.querySelector({control_selector('Edit1')!r}).value = {text!r}")
        page.click(*centre_of(page, control_selector(by)))
        self.assertTrue(page.wait_until("document.querySelector('[role=alertdialog]')"),
                        "no error box came")

    def box(self, page):
        return page.evaluate("""(() => {
            const box = document.querySelector('[role=alertdialog]');
            const text = document.getElementById(box.getAttribute('aria-describedby'));
            const ok = box.querySelector('.message-buttons button').getBoundingClientRect();
            return {caption: box.querySelector('.caption').textContent,
                    name: document.getElementById(box.getAttribute('aria-labelledby'))
                        .textContent,
                    text: text.textContent, markup: text.children.length,
                    focusInBox: box.contains(document.activeElement),
                    okInView: ok.bottom <= innerHeight && ok.right <= innerWidth && ok.top >= 0,
                    inert: [...document.querySelectorAll('.window:not(.message-box)')]
                        .every(w => w.closest('[inert]') !== null)};
        })()""")

    def test_the_box_says_what_was_wrong_as_plain_text(self):
        # A plain text is drawn as it is; one that could reorder the box's own words, isolated,
        # its bidi controls balanced.
        isolate, pop = "\u2068", "\u2069"
        cases = [
            ("abc", "'abc' is not a valid integer value."),
            ("<b>bold</b>%s%n", "'<b>bold</b>%s%n' is not a valid integer value."),
            ("1\u00002", "'1\u24002' is not a valid integer value."),
            ("\u202eevil", f"'{isolate}\u202eevil\u202c{pop}' is not a valid integer value."),
            ("1\u2029\u202eabc", f"'1\n{isolate}\u202eabc\u202c{pop}' is not a valid integer value."),
        ]
        page = self.start()
        for text, shown in cases:
            with self.subTest(text=text):
                self.bring_up_box(page, text)
                box = self.box(page)
                self.assertEqual(shown, box["text"])
                self.assertEqual(0, box["markup"])
                self.assertEqual("radix", box["caption"])
                self.assertEqual("radix", box["name"])
                # The window's words are Russian, the box's English.
                self.assertEqual(["ru", "en"], page.evaluate(
                    "[document.documentElement.lang, "
                    "document.querySelector('[role=alertdialog]').lang]"))
                chord(page, "Enter")
                self.assertTrue(page.wait_until("!document.querySelector('[role=alertdialog]')"))

    def test_what_a_paste_brings_into_the_box_is_shown_as_text(self):
        page = self.start()
        # A line break pasted into a line of text becomes a blank; a NUL stays, shown as its
        # picture; markup stays text.
        page.insert_text("12\r\n34\u0000<i>x</i>")
        held = page.evaluate(f"document.querySelector({control_selector('Edit1')!r}).value")
        self.assertEqual("12 34\u0000<i>x</i>", held)
        page.click(*centre_of(page, control_selector("Button1")))
        self.assertTrue(page.wait_until("document.querySelector('[role=alertdialog]')"))
        box = self.box(page)
        self.assertEqual("'12 34\u2400<i>x</i>' is not a valid integer value.",
                         box["text"])
        self.assertEqual(0, box["markup"])

    def test_ctrl_c_copies_the_exact_message(self):
        # The page may write and read the clipboard: the test reads back what Ctrl+C copied.
        browser.call("Browser.grantPermissions", origin=server.url("")[:-1],
                     permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
        page = self.start()
        self.bring_up_box(page, "a\u0000b\u202e")
        chord(page, "Ctrl+C")
        copied = page.evaluate("navigator.clipboard.readText()", await_promise=True)
        # What the message says, without the pictures and isolates the box draws.
        self.assertEqual("'a\u0000b\u202e' is not a valid integer value.", copied)

    def test_the_box_is_modal_and_gives_the_focus_back(self):
        page = self.start()
        chord(page, "Tab")
        chord(page, "Tab")
        page.evaluate(f"document.querySelector({control_selector('Edit1')!r}).value = 'x'")
        chord(page, "Enter")  # Button2
        self.assertTrue(page.wait_until("document.querySelector('[role=alertdialog]')"))
        box = self.box(page)
        self.assertTrue(box["focusInBox"])
        self.assertTrue(box["inert"])
        if SCREENSHOTS:
            page.screenshot(str(SCREENSHOTS / "web-error-box.png"),
                            clip={"x": 200, "y": 200, "width": 520, "height": 320})
        # Nothing behind the box takes a click, nor a key, nor a close.
        page.click(*centre_of(page, control_selector("Button1")))
        page.click(*centre_of(page, ".window .frame-box.close"))
        chord(page, "Tab")
        now = state(page)
        self.assertTrue(now["box"])
        self.assertEqual("", now["texts"][NAMES.index("Edit2")])
        self.assertIsNone(now["ended"])
        page.click(*centre_of(page, "[role=alertdialog] .message-buttons button"))
        self.assertTrue(page.wait_until("!document.querySelector('[role=alertdialog]')"))
        now = state(page)
        self.assertEqual("Button2", NAMES[now["focus"]])
        chord(page, "Tab")
        self.assertEqual("Button3", NAMES[state(page)["focus"]])

    def test_the_boxs_texts_are_drawn_in_the_strikes_own_pixels(self):
        # The box and OK are placed on whole pixels, not centred on half ones: a box of an odd
        # width, as a message of the right length gives, draws its texts as crisply as one of an
        # even width. At 192 ppi every pixel of the strike is a square of two by two.
        for pixel_ratio in (1.0, 1.25, 2.0):
            with self.subTest(pixel_ratio=pixel_ratio):
                page = self.start(pixel_ratio=pixel_ratio)
                for text in ("x" * length for length in range(1, 9)):
                    self.bring_up_box(page, text)
                    found = self.box_pixels(page, pixel_ratio)
                    if found["box"][2] % 2 == 1 or pixel_ratio != 1.0:
                        break
                    chord(page, "Enter")
                    self.assertTrue(page.wait_until(
                        "!document.querySelector('[role=alertdialog]')"))
                if pixel_ratio == 1.0:
                    self.assertEqual(1, found["box"][2] % 2, "no message gave a box of odd width")
                for name in ("ok", "message"):
                    with self.subTest(text=name):
                        # Each text starts on a whole pixel of the screen.
                        for edge in found[name + "Text"][:2]:
                            self.assertAlmostEqual(round(edge), edge, delta=1 / 64,
                                                   msg=found)
                texts = {name: [round(v) for v in found[name + "Text"]]
                         for name in ("ok", "message")}
                path = (SCREENSHOTS or pathlib.Path(FOLDER)) / "web-error-box-pixels.png"
                page.screenshot(str(path))
                image = Image(str(path))
                # Each text's own box, less a pixel round it where OK's focus rectangle goes
                # (whose dots a ratio that is not whole smooths into it).
                pixels = {name: [image.rgb(x, y) for x in range(left + 1, left + width - 1)
                                 for y in range(top + 1, top + height - 1)]
                          for name, (left, top, width, height) in texts.items()}
                for name, colours in pixels.items():
                    with self.subTest(pixels=name):
                        self.assertGreater(colours.count("000000"), 20)
                        strays = stray_colours(colours, pixel_ratio)
                        self.assertEqual([], strays, f"{name} of a box {found['box']}")
                close_page(browser, page)
                self.page = None

    def box_pixels(self, page, pixel_ratio):
        return page.evaluate(f"""(() => {{
            const ratio = {pixel_ratio};
            const exact = r => [r.left, r.top, r.width, r.height].map(v => v * ratio);
            const box = document.querySelector('[role=alertdialog]');
            const textOf = element => {{
                const range = document.createRange();
                range.selectNodeContents(element);
                return exact(range.getBoundingClientRect());
            }};
            const ok = box.querySelector('.message-buttons .button-caption');
            const message = box.querySelector('.message-text');
            return {{box: exact(box.getBoundingClientRect()).map(Math.round),
                     okText: textOf(ok), messageText: textOf(message)}};
        }})()""")

    def test_a_million_pasted_digits_come_up_at_once_with_ok_in_reach(self):
        page = self.start()
        digits = "9" * 1_000_000
        page.insert_text(digits)
        self.assertEqual(1_000_000, page.evaluate(
            f"document.querySelector({control_selector('Edit1')!r}).value.length"))
        page.click(*centre_of(page, control_selector("Button3")))
        self.assertTrue(page.wait_until("document.querySelector('[role=alertdialog]')"))
        box = self.box(page)
        self.assertIn(digits, box["text"])
        self.assertTrue(box["okInView"])
        chord(page, "Space")
        self.assertTrue(page.wait_until("!document.querySelector('[role=alertdialog]')"))
        self.assertEqual("Button3", NAMES[state(page)["focus"]])

    def test_ten_million_pasted_characters_come_up_whole_and_leave_the_memory_free_again(self):
        # The box quotes them all; the program holds them a few times over at most while it
        # does (the edit box's text, the message, the box's text and the drawn text: four copies
        # of the input, each of its size in bytes, where it held some eight before), and all of
        # that is free again once the box is closed: a second press takes nothing more.
        # WebAssembly's memory never shrinks, so its size is what shows what the program took.
        page = self.start()
        length = 10_000_000
        page.insert_text("7" * (length - 1) + "x")
        memory = "wasmMemory.buffer.byteLength"
        before = page.evaluate(memory)
        expected = f"\"'\" + '7'.repeat({length - 1}) + \"x' is not a valid integer value.\""
        sizes = []
        for press in range(2):
            page.click(*centre_of(page, control_selector("Button1")))
            self.assertTrue(page.wait_until("document.querySelector('[role=alertdialog]')"))
            self.assertTrue(page.evaluate(f"""(() => {{
                const box = document.querySelector('[role=alertdialog]');
                return document.getElementById(box.getAttribute('aria-describedby'))
                    .textContent === {expected};
            }})()"""), "the box does not quote the whole input")
            self.assertTrue(self.box(page)["okInView"])
            chord(page, "Enter")
            self.assertTrue(page.wait_until("!document.querySelector('[role=alertdialog]')"))
            sizes.append(page.evaluate(memory))
        self.assertLessEqual(sizes[0], before + 4 * length, sizes)
        self.assertEqual(sizes[0], sizes[1])
        self.assertEqual("Button1", NAMES[state(page)["focus"]])


class LayoutTest(BrowserTest):
    # Each screen by its pixel ratio (devicePixelRatio, 96 ppi a step): the height the window's
    # font -11 is scaled to (-11 × ppi / 96, rounded), the strike that answers it and its "0"
    # (the cell), which scales the layout by H / 13. 144 ppi asks for characters 17 high: the
    # 20-pixel strike's 16 is the largest not higher. 192 ppi asks for 22: the 13-pixel strike
    # drawn two by two.
    SCREENS = [
        # ratio, asked character height, strike's character height, "0" = pixel size, multiple
        (1.0, 11, 11, 13, 1),
        (1.25, 14, 13, 16, 1),
        (1.5, 17, 16, 20, 1),
        (2.0, 22, 22, 26, 2),
    ]
    # The layout at 120 ppi as worked out by hand from the designed one (edges × 16 / 13, the
    # edit boxes 16 + 8 high), to hold the scaling below to it.
    AT_120_PPI = [[10, 89, 149, 24], [167, 10, 139, 50], [167, 79, 139, 50], [167, 148, 139, 50],
                  [315, 20, 169, 24], [315, 89, 169, 24], [315, 158, 169, 24]]
    # The colours of a plain button's 3-D border, which no caption may draw over.
    BORDER_COLOURS = ["ffffff", "404040", "808080", "d4d0c8"]

    @staticmethod
    def scaled(value, text_height):
        """value × H / 13, halves away from zero."""
        return (value * text_height + 6) // 13

    def expected_layout(self, text_height):
        def control(bounds, edit):
            left, top, width, height = bounds
            x, y = self.scaled(left, text_height), self.scaled(top, text_height)
            return [x, y, self.scaled(left + width, text_height) - x,
                    text_height + 8 if edit else self.scaled(top + height, text_height) - y]
        return [control(c["bounds"], c["edit"]) for c in CONTROLS]

    def test_each_screen_gets_its_font_layout_and_captions_inside_their_buttons(self):
        self.assertEqual(self.AT_120_PPI, self.expected_layout(16))
        for pixel_ratio, asked, character_height, text_height, multiple in self.SCREENS:
            with self.subTest(pixel_ratio=pixel_ratio):
                page = self.start(pixel_ratio=pixel_ratio)
                found = self.measure(page, pixel_ratio)
                self.assertEqual([designed("kLeft"), designed("kTop")], found["frame"][:2])
                self.assertEqual(asked, (11 * round(96 * pixel_ratio) + 48) // 96)
                self.assertEqual(character_height, found["strike"]["characterHeight"])
                self.assertEqual(text_height, found["strike"]["pixelSize"])
                self.assertEqual(multiple, found["strike"]["multiple"])
                self.assertEqual(text_height, found["zero"])
                self.assertEqual(f"{text_height}px", found["fontSize"])
                self.assertEqual([self.scaled(404, text_height), self.scaled(168, text_height)],
                                 found["client"][2:])
                self.assertEqual(self.expected_layout(text_height), found["controls"])
                # The caption's strike in the title bar, as in the window.
                self.assertEqual(f"{text_height}px", found["captionFontSize"])
                for name, caption in found["captions"].items():
                    with self.subTest(caption=name):
                        self.check_caption_inside(caption)
                self.check_screenshot(page, pixel_ratio, found)
                close_page(browser, page)
                self.page = None

    def measure(self, page, pixel_ratio):
        # The captions are placed before the frame after the window's is drawn.
        self.assertTrue(page.wait_until("[...document.querySelectorAll('.window .button-caption')]"
                                        ".every(caption => caption.style.left)"))
        # Every figure in the screen's pixels: the page's CSS pixels × the ratio, unrounded
        # where the check is of whole pixels.
        return page.evaluate(f"""(() => {{
            const ratio = {pixel_ratio};
            const exact = r => [r.left, r.top, r.width, r.height].map(v => v * ratio);
            const box = e => exact(e.getBoundingClientRect()).map(Math.round);
            const client = document.querySelector('.window .client');
            const origin = box(client);
            // The height of "0" in the edit boxes' font: its full cell, as measured.
            const edit = getComputedStyle(document.querySelector('.window .edit'));
            const context = document.createElement('canvas').getContext('2d');
            context.font = edit.fontSize + ' ' + edit.fontFamily;
            const zero = context.measureText('0');
            const family = edit.fontFamily.replace(/"/g, '');
            const strike = radixFontStrikes.find(s => s.family === family &&
                                                     s.pixelSize === parseFloat(edit.fontSize));
            const captions = {{}};
            client.querySelectorAll('.button').forEach((button, index) => {{
                const caption = button.querySelector('.button-caption');
                const text = document.createRange();
                text.selectNodeContents(caption);
                // The part of the caption that is drawn: its box less what its clip cuts away.
                const cut = (getComputedStyle(caption).clipPath.match(/-?[\\d.]+px/g) || [])
                    .map(parseFloat);
                const [top, right, bottom, left] = cut.length === 4 ? cut : [0, 0, 0, 0];
                const shown = caption.getBoundingClientRect();
                captions[button.querySelector('.button-caption').textContent] = {{
                    button: exact(button.getBoundingClientRect()),
                    shown: exact(new DOMRect(shown.left + Math.max(0, left) / ratio,
                        shown.top + Math.max(0, top) / ratio,
                        shown.width - (Math.max(0, left) + Math.max(0, right)) / ratio,
                        shown.height - (Math.max(0, top) + Math.max(0, bottom)) / ratio)),
                    text: exact(text.getBoundingClientRect()),
                    isDefault: button.classList.contains('default')}};
            }});
            return {{frame: box(document.querySelector('.window')), client: origin,
                     zero: zero.fontBoundingBoxAscent + zero.fontBoundingBoxDescent,
                     fontSize: edit.fontSize, strike: strike || null, captions: captions,
                     captionFontSize: getComputedStyle(document.querySelector(
                         '.window .title-bar')).fontSize,
                     controls: [...client.children].map(c => {{ const b = box(c);
                         return [b[0] - origin[0], b[1] - origin[1], b[2], b[3]]; }})}};
        }})()""")

    def check_caption_inside(self, caption):
        # Within the button's inside: its 3-D border is two pixels deep, three with the default
        # look. Figures in the screen's pixels, to the browser's layout unit.
        slack = 1 / 32
        border = 3 if caption["isDefault"] else 2
        left, top, width, height = caption["button"]
        shown = caption["shown"]
        self.assertGreaterEqual(shown[0], left + border - slack, caption)
        self.assertGreaterEqual(shown[1], top + border - slack, caption)
        self.assertLessEqual(shown[0] + shown[2], left + width - border + slack, caption)
        self.assertLessEqual(shown[1] + shown[3], top + height - border + slack, caption)
        # And the text itself starts on a whole pixel of the screen, at every ratio.
        for edge in caption["text"][:2]:
            self.assertAlmostEqual(round(edge), edge, delta=1 / 64, msg=caption)

    def check_screenshot(self, page, pixel_ratio, found):
        name = f"web-{round(96 * pixel_ratio)}ppi.png"
        path = (SCREENSHOTS or pathlib.Path(FOLDER)) / name
        frame = found["frame"]
        screenshot_of_frame(page, path, frame, pixel_ratio)
        image = Image(str(path))
        for text, caption in found["captions"].items():
            with self.subTest(caption=text):
                self.check_caption_pixels(image, frame, caption, pixel_ratio)

    def check_caption_pixels(self, image, frame, caption, pixel_ratio):
        left, top, width, height = [round(v) for v in caption["button"]]
        left, top = left - frame[0], top - frame[1]
        inside = [image.rgb(x, y) for x in range(left + 4, left + width - 4)
                  for y in range(top + 4, top + height - 4)]
        # The caption is drawn: a font of bitmap strikes alone would load and measure, and draw
        # not one pixel.
        self.assertGreater(inside.count("000000"), 50)
        # The strike's own pixels, or as near as the browser places them (stray_colours).
        self.assertEqual([], stray_colours(inside, pixel_ratio))
        # No pixel of the caption lies on the button's border: its two outer rings beside the
        # caption's rows keep their own colours, none darker than its dark grey (404040) where
        # the ratio is whole; where it is not, the browser smooths the rings' edges among
        # themselves, never towards the text's black.
        rows = range(top + height // 2 - 4, top + height // 2 + 4)
        ring = {image.rgb(x, y) for y in rows
                for x in (left, left + 1, left + width - 2, left + width - 1)}
        if pixel_ratio == round(pixel_ratio):
            self.assertLessEqual(ring, set(self.BORDER_COLOURS))
        self.assertEqual([], [c for c in ring if min(int(c[i:i + 2], 16) for i in (0, 2, 4))
                              < 0x40 - 0x08])


class WindowTest(BrowserTest):
    def test_minimize_hides_the_program_and_its_entry_brings_it_back(self):
        page = self.start()
        chord(page, "Tab")
        page.click(*centre_of(page, ".window .frame-box.minimize"))
        self.assertTrue(page.evaluate("document.querySelector('.window').hidden"))
        self.assertTrue(page.evaluate("document.getElementById('taskbar-entry')"
                                      ".classList.contains('minimized')"))
        page.click(*centre_of(page, "#taskbar-entry"))
        self.assertTrue(page.wait_until("!document.querySelector('.window').hidden"))
        self.assertEqual("Button1", NAMES[state(page)["focus"]])
        self.assertIsNone(state(page)["ended"])

    def test_a_right_or_middle_press_on_a_button_neither_focuses_nor_presses_it(self):
        page = self.start()
        for button in ["right", "middle"]:
            with self.subTest(button=button):
                page.click(*centre_of(page, control_selector("Button1")), button=button)
                now = state(page)
                self.assertEqual("Edit1", NAMES[now["focus"]])
                self.assertEqual("", now["texts"][NAMES.index("Edit2")])

    def test_dragging_the_title_bar_moves_the_window_and_its_controls(self):
        page = self.start()
        frame = ("(() => { const r = document.querySelector('.window').getBoundingClientRect();"
                 " return [r.left, r.top]; })()")
        before = page.evaluate(frame)
        x, y = centre_of(page, ".window .caption")
        page.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left",
                  clickCount=1)
        page.call("Input.dispatchMouseEvent", type="mouseMoved", x=x - 100, y=y + 50,
                  button="left")
        page.call("Input.dispatchMouseEvent", type="mouseReleased", x=x - 100, y=y + 50,
                  button="left", clickCount=1)
        self.assertEqual([before[0] - 100, before[1] + 50], page.evaluate(frame))
        self.assertEqual("Edit1", NAMES[state(page)["focus"]])

    def test_alt_space_opens_the_system_menu_whose_close_ends_the_program(self):
        page = self.start()
        chord(page, "Alt+Space")
        items = page.evaluate("[...document.querySelectorAll('.system-menu [role=menuitem]')]"
                              ".map(i => [i.firstChild.textContent, "
                              "i.getAttribute('aria-disabled') === 'true'])")
        self.assertEqual([["Restore", True], ["Minimize", False], ["Maximize", False],
                          ["Close", False]], items)
        # The space of Alt+Space typed nothing.
        self.assertEqual("1", state(page)["texts"][NAMES.index("Edit1")])
        chord(page, "Escape")
        self.assertFalse(page.evaluate("!!document.querySelector('.system-menu')"))
        self.assertEqual("Edit1", NAMES[state(page)["focus"]])
        chord(page, "Alt+Space")
        for _ in range(3):
            chord(page, "Down")
        chord(page, "Enter")
        self.assertTrue(page.wait_until("document.documentElement.dataset.exitCode === '0'"))

    def test_maximize_fills_the_work_area_and_restore_gives_back_the_designed_place(self):
        page = self.start()
        frame = ("(() => { const r = document.querySelector('.window').getBoundingClientRect();"
                 " return [r.left, r.top, r.width, r.height]; })()")
        before = page.evaluate(frame)
        page.click(*centre_of(page, ".window .frame-box.maximize"))
        maximized = page.evaluate(frame)
        self.assertEqual([0, 0], maximized[:2])
        # The page less its task bar.
        self.assertEqual(page.evaluate("[innerWidth, document.getElementById('taskbar')"
                                       ".getBoundingClientRect().top]"), maximized[2:])
        page.click(*centre_of(page, ".window .frame-box.maximize"))
        self.assertEqual(before, page.evaluate(frame))
        self.assertEqual("Edit1", NAMES[state(page)["focus"]])


    def test_a_press_beside_the_controls_keeps_the_focus_and_one_on_the_frame_brings_it_back(
            self):
        page = self.start()
        chord(page, "Tab")
        client = page.evaluate("(() => { const r = document.querySelector('.window .client')"
                               ".getBoundingClientRect(); return [r.left, r.top]; })()")
        # Between Edit1 and the buttons, on the window's face.
        page.click(client[0] + 4, client[1] + 4)
        self.assertEqual("Button1", NAMES[state(page)["focus"]])
        # Lost to the page (as when the browser takes it), a press on the caption brings it back;
        # a press on the desktop keeps it (frame_test.py).
        page.evaluate("document.activeElement.blur()")
        self.assertEqual(-1, state(page)["focus"])
        page.click(*centre_of(page, ".window .caption"))
        self.assertEqual("Button1", NAMES[state(page)["focus"]])


class ExitTest(BrowserTest):
    def ended_with(self, page):
        self.assertTrue(page.wait_until("document.documentElement.dataset.exitCode !== undefined"),
                        "the page never said that the program ended")
        return page.evaluate("[document.documentElement.dataset.exitCode, "
                             "document.getElementById('ended').textContent, "
                             "document.querySelectorAll('.window').length]")

    def test_closing_the_window_ends_the_program_with_exit_code_0(self):
        for way in ["close box", "Alt+F4"]:
            with self.subTest(way):
                page = self.start()
                if way == "close box":
                    page.click(*centre_of(page, ".window .frame-box.close"))
                else:
                    chord(page, "Alt+F4")
                code, note, windows = self.ended_with(page)
                self.assertEqual("0", code)
                self.assertIn("exit code 0", note)
                self.assertEqual(0, windows)
                close_page(browser, page)
                self.page = None

    def test_a_broken_form_shows_the_application_error_and_ends_with_exit_code_1(self):
        page = self.page = open_program("radix_broken_form.html")
        self.assertTrue(page.wait_until("document.querySelector('[role=alertdialog]')"))
        caption = page.evaluate("document.querySelector('[role=alertdialog] .caption')"
                                ".textContent")
        self.assertEqual("Application Error", caption)
        chord(page, "Enter")
        code, note, windows = self.ended_with(page)
        self.assertEqual("1", code)
        self.assertIn("exit code 1", note)
        self.assertEqual(0, windows)


def main(argv):
    global FOLDER, SCREENSHOTS, server, browser
    if len(argv) < 2:
        print(__doc__)
        return 2
    FOLDER = pathlib.Path(argv[1])
    shots = __import__("os").environ.get("RADIX_SCREENSHOTS")
    SCREENSHOTS = pathlib.Path(shots) if shots else None
    if not find_chromium():
        print("chromium is missing; scripts/install-deps.sh test installs it", file=sys.stderr)
        return 1
    with StaticServer(FOLDER) as running_server, Browser() as running_browser:
        server, browser = running_server, running_browser
        program = unittest.main(argv=[argv[0]] + argv[2:], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
