#!/usr/bin/env python3
"""The page's own frame around the program, driven with real input in Debian's Chromium headless
(browser.py): a keyboard user is never left without a key that answers, and the frame behaves as
the system's: the error box keeps the focus whatever is pressed, a double click on the caption
maximises and the next restores, a maximised window leaves the task bar in view, a minimised one
comes back from its task bar entry by the keyboard.

    frame_test.py <folder with radix.html> [unittest arguments]
"""
import os
import pathlib
import sys
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from browser import Browser, StaticServer, chord, close_page, find_chromium  # noqa: E402

server = None
browser = None
SCREENSHOTS = None

# The element with the focus, named as a test names it.
FOCUS = """(() => {
    const active = document.activeElement;
    const controls = [...document.querySelectorAll('.window .client > *')];
    if (controls.includes(active)) return 'control ' + controls.indexOf(active);
    if (active && active.closest('[role=alertdialog]')) return 'box ' + active.textContent;
    return active ? (active.id || active.tagName) : null;
})()"""

FRAME = ("(() => { const r = document.querySelector('.window').getBoundingClientRect();"
         " return [r.left, r.top, r.width, r.height]; })()")


def centre_of(page, selector):
    rect = page.evaluate(f"(() => {{ const r = document.querySelector({selector!r})"
                         ".getBoundingClientRect();"
                         " return [r.left, r.top, r.width, r.height]; })()")
    return rect[0] + rect[2] / 2, rect[1] + rect[3] / 2


def double_click(page, x, y):
    """Two presses as a mouse sends them: the second one counted as the second of a pair."""
    for count in (1, 2):
        for kind in ("mousePressed", "mouseReleased"):
            page.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left",
                      clickCount=count)


class FrameTest(unittest.TestCase):
    def setUp(self):
        self.page = None

    def tearDown(self):
        if self.page:
            close_page(browser, self.page)

    def start(self, width=1024, height=768, pixel_ratio=1.0):
        self.page = browser.open(server.url("radix.html"), pixel_ratio=pixel_ratio,
                                 width=width, height=height)
        self.assertTrue(self.page.wait_until(
            "document.activeElement && document.activeElement.matches('.window .client > *')"),
            "the window never came with the focus on one of its controls")
        return self.page

    def focus(self):
        return self.page.evaluate(FOCUS)

    def bring_up_the_box(self, page):
        page.evaluate("document.querySelector('.window .edit').value = 'x'")
        chord(page, "Tab")
        chord(page, "Enter")  # Button1, on a text that is no number
        self.assertTrue(page.wait_until("document.querySelector('[role=alertdialog]')"))

    def test_a_press_anywhere_leaves_the_focus_in_the_box_and_its_keys_close_it(self):
        places = {
            "the window behind": lambda page: centre_of(page, ".window .client > :nth-child(2)"),
            "the desktop": lambda page: (5, 5),
            "the task bar": lambda page: centre_of(page, "#taskbar-entry"),
            "the box's text": lambda page: centre_of(page, "[role=alertdialog] .message-text"),
            "the box's caption": lambda page: centre_of(page, "[role=alertdialog] .caption"),
        }
        for key in ("Enter", "Escape", "Space"):
            for place, where in places.items():
                with self.subTest(place=place, key=key):
                    page = self.start()
                    self.bring_up_the_box(page)
                    page.click(*where(page))
                    self.assertEqual("box OK", self.focus())
                    chord(page, key)
                    self.assertTrue(page.wait_until(
                        "!document.querySelector('[role=alertdialog]')"), "the box stayed up")
                    close_page(browser, page)
                    self.page = None


    def test_a_double_click_on_the_caption_maximises_and_the_next_restores(self):
        for frame_set_again in (False, True):
            with self.subTest(frame_set_again=frame_set_again):
                self.double_clicks_toggle(frame_set_again)
                close_page(browser, self.page)
                self.page = None

    def double_clicks_toggle(self, frame_set_again):
        page = self.start()
        designed = page.evaluate(FRAME)
        if frame_set_again:
            # As the program does when its border icons change at run time: the same frame,
            # system menu, minimize and maximize boxes.
            page.evaluate("_radix_page_set_frame(+document.querySelector('.window')"
                          ".dataset.element, 0, 7)")
        # Each window state the page reports to the program, in turn.
        page.evaluate("""(() => {
            const report = _radix_web_form_event;
            window.reportedStates = [];
            _radix_web_form_event = (form, kind, state) => {
                if (kind === 3) reportedStates.push(state);
                return report(form, kind, state);
            };
        })()""")
        double_click(page, *centre_of(page, ".window .caption"))
        self.assertTrue(page.evaluate("document.querySelector('.window')"
                                      ".classList.contains('maximized')"))
        self.assertEqual([2], page.evaluate("reportedStates"))
        double_click(page, *centre_of(page, ".window .caption"))
        self.assertEqual(designed, page.evaluate(FRAME))
        self.assertEqual([2, 0], page.evaluate("reportedStates"))
        self.assertEqual("control 0", self.focus())

    def test_maximised_the_window_fills_the_work_area_and_the_task_bar_stays_in_use(self):
        for pixel_ratio in (1.0, 1.25):
            with self.subTest(pixel_ratio=pixel_ratio):
                page = self.start(pixel_ratio=pixel_ratio)
                page.click(*centre_of(page, ".window .frame-box.maximize"))
                self.assertTrue(page.evaluate("document.querySelector('.window')"
                                              ".classList.contains('maximized')"))
                frame = page.evaluate(FRAME)
                bar = page.evaluate("(() => { const r = document.getElementById('taskbar')"
                                    ".getBoundingClientRect(); return [r.top, r.height]; })()")
                width, height = page.evaluate("[innerWidth, innerHeight]")
                self.assertGreater(bar[1], 0)
                self.assertEqual([0, 0], [round(v, 1) for v in frame[:2]])
                # Up to the screen pixel that the desktop's sizes are rounded to.
                self.assertAlmostEqual(width, frame[2], delta=1 / pixel_ratio)
                self.assertAlmostEqual(bar[0], frame[1] + frame[3], delta=1 / pixel_ratio)
                self.assertEqual(height, bar[0] + bar[1])
                if SCREENSHOTS and pixel_ratio == 1.0:
                    page.screenshot(str(SCREENSHOTS / "web-maximized.png"))
                # The task bar takes the press: it minimises the program and brings it back.
                page.click(*centre_of(page, ".window .frame-box.minimize"))
                entry = centre_of(page, "#taskbar-entry")
                self.assertEqual("taskbar-entry", page.evaluate(
                    f"document.elementFromPoint({entry[0]}, {entry[1]}).closest('button').id"))
                page.click(*entry)
                self.assertTrue(page.wait_until("!document.querySelector('.window').hidden"))
                self.assertEqual("control 0", self.focus())
                close_page(browser, page)
                self.page = None

    def test_every_control_is_in_reach_on_a_desktop_smaller_than_the_window(self):
        # A narrow, low browser window; the page zoomed to 200 % in one.
        for width, height, pixel_ratio in ((220, 120, 1.0), (300, 200, 2.0)):
            with self.subTest(width=width, height=height, pixel_ratio=pixel_ratio):
                page = self.start(width=width, height=height, pixel_ratio=pixel_ratio)
                reached = page.evaluate("""[...document.querySelectorAll('.window .client > *')]
                    .map(control => {
                        control.scrollIntoView({block: 'center', inline: 'center'});
                        const r = control.getBoundingClientRect();
                        const x = r.left + r.width / 2, y = r.top + r.height / 2;
                        return document.elementFromPoint(x, y)?.closest('.client > *') === control;
                    })""")
                self.assertEqual([True] * len(reached), reached)
                self.assertGreater(len(reached), 0)
                # The user scrolls with the wheel to the desktop's far corner, where the last
                # control takes a press.
                page.evaluate("document.getElementById('desktop').scrollTo(0, 0)")
                page.call("Input.dispatchMouseEvent", type="mouseWheel", x=width / 2,
                          y=height / 2, deltaX=5000, deltaY=5000)
                self.assertTrue(page.wait_until(
                    "(d => d.scrollLeft > 0 && d.scrollTop > 0 && "
                    "d.scrollLeft >= d.scrollWidth - d.clientWidth - 1 && "
                    "d.scrollTop >= d.scrollHeight - d.clientHeight - 1)"
                    "(document.getElementById('desktop'))"), "the wheel did not scroll the desktop")
                last = ".window .client > :last-child"
                page.click(*centre_of(page, last))
                self.assertEqual(f"control {len(reached) - 1}", self.focus())
                close_page(browser, page)
                self.page = None

    def test_minimised_the_focus_waits_on_the_task_bar_entry_whose_keys_restore(self):
        ways = {
            "the system menu": lambda page: [chord(page, key) for key in
                                              ("Alt+Space", "Down", "Enter")],
            "the minimize box": lambda page: page.click(
                *centre_of(page, ".window .frame-box.minimize")),
        }
        for way, minimise in ways.items():
            for key in ("Enter", "Space"):
                with self.subTest(way=way, key=key):
                    page = self.start()
                    chord(page, "Tab")
                    minimise(page)
                    self.assertTrue(page.evaluate("document.querySelector('.window').hidden"))
                    self.assertEqual("taskbar-entry", self.focus())
                    chord(page, key)
                    self.assertTrue(page.wait_until("!document.querySelector('.window').hidden"))
                    self.assertEqual("control 1", self.focus())
                    # The entry is out of reach again: Tab is the window's.
                    chord(page, "Tab")
                    self.assertEqual("control 2", self.focus())
                    close_page(browser, page)
                    self.page = None

    def caption_shows(self):
        """"active" or "inactive", by the caption's colours."""
        colours = self.page.evaluate("getComputedStyle(document.querySelector('.window"
                                     " .title-bar')).backgroundImage")
        return "inactive" if "128, 128, 128" in colours else "active"

    def test_a_press_on_the_desktop_or_task_bar_keeps_the_focus_and_a_lost_one_comes_back(self):
        page = self.start()
        chord(page, "Tab")
        window = page.evaluate(FRAME)
        bar = page.evaluate("(() => { const r = document.getElementById('taskbar')"
                            ".getBoundingClientRect(); return [r.top, r.height]; })()")
        places = {
            "the desktop": (window[0] + window[2] + 50, window[1] + window[3] + 50),
            "the task bar": (900, bar[0] + bar[1] / 2),
            "the task bar entry": centre_of(page, "#taskbar-entry"),
        }
        for place, point in places.items():
            with self.subTest(place=place):
                page.click(*point)
                self.assertEqual("control 1", self.focus())
                self.assertEqual("active", self.caption_shows())
        self.assertFalse(page.evaluate("document.querySelector('.window').hidden"))
        # The focus taken from the window (as the browser's own bar takes it): the caption says
        # so, and a key gives the focus back to the control that had it, typing nothing.
        for way_back in ("a key", "a press on the caption"):
            with self.subTest(way_back=way_back):
                page.evaluate("document.activeElement.blur()")
                self.assertEqual("BODY", self.focus())
                self.assertEqual("inactive", self.caption_shows())
                if way_back == "a key":
                    chord(page, "Space")
                else:
                    page.click(*centre_of(page, ".window .caption"))
                self.assertEqual("control 1", self.focus())
                self.assertEqual("active", self.caption_shows())
        self.assertEqual("", page.evaluate("document.querySelectorAll('.window .edit')[1].value"))

    def test_a_screen_reader_tells_how_to_leave_the_window_by_the_keyboard(self):
        page = self.start()
        page.call("Accessibility.enable")
        nodes = page.call("Accessibility.getFullAXTree")["nodes"]
        dialogs = [node for node in nodes if node.get("role", {}).get("value") == "dialog"]
        self.assertEqual(1, len(dialogs))
        description = dialogs[0].get("description", {}).get("value", "")
        self.assertIn("F6", description)
        self.assertIn("Ctrl+L", description)
        # Said, not drawn: the text takes no room of the page's.
        size = page.evaluate("(() => { const r = document.getElementById('keyboard-help')"
                             ".getBoundingClientRect(); return r.width * r.height; })()")
        self.assertLessEqual(size, 1)

    def test_once_the_program_has_ended_the_page_leaves_the_keys_to_the_browser(self):
        page = self.start()
        chord(page, "Alt+F4")
        self.assertTrue(page.wait_until("document.documentElement.dataset.exitCode === '0'"))
        # Heard after the page's own listeners, on the page itself.
        page.evaluate("document.addEventListener('keydown', event => {"
                      " window.keyTaken = event.defaultPrevented; })")
        chord(page, "Tab")
        self.assertIs(False, page.evaluate("window.keyTaken"))

def main(argv):
    global server, browser, SCREENSHOTS
    if len(argv) < 2:
        print(__doc__)
        return 2
    shots = os.environ.get("RADIX_SCREENSHOTS")
    SCREENSHOTS = pathlib.Path(shots) if shots else None
    if not find_chromium():
        print("chromium is missing; scripts/install-deps.sh test installs it", file=sys.stderr)
        return 1
    with StaticServer(pathlib.Path(argv[1])) as running_server, Browser() as running_browser:
        server, browser = running_server, running_browser
        program = unittest.main(argv=[argv[0]] + argv[2:], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
