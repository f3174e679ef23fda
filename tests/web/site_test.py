#!/usr/bin/env python3
"""The site as installed (cmake --install), the folder a server serves: exactly the files a
visitor fetches, with their licences and the page again as index.html, each that compresses
beside its .gz and .br twin of the same bytes; and the page from that folder in Chromium headless
(browser.py) under the Content-Security-Policy a site would send, starting and converting with no
violation of it and no error on the console.

    site_test.py <cmake> <web build folder> [unittest arguments]
"""
import gzip
import pathlib
import shutil
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from browser import Browser, Page, StaticServer, close_page, find_chromium  # noqa: E402

SITE = None

# What the page fetches, and nothing else of the site.
FETCHED = {"radix.html", "radix.js", "radix.wasm", "radix.css", "radix-start.css",
           "radix-start.js", "radix-standin.css", "radix-16.png", "web-fonts.css", "web-fonts.js",
           "ms-sans-serif-13.woff"}
# Fonts of the other strikes, fetched on screens of other pixel ratios, the licences, and the
# page under the name a server answers "/" with.
NOT_FETCHED_HERE = {"ms-sans-serif-16.woff", "ms-sans-serif-20.woff", "THIRD-PARTY-NOTICES.txt",
                    "LGPL-2.1.txt", "index.html"}
# The woff fonts and the png icon are compressed in themselves already.
COMPRESSED = {"radix.html", "index.html", "radix.js", "radix.wasm", "radix.css",
              "radix-start.css", "radix-start.js", "radix-standin.css", "web-fonts.css",
              "web-fonts.js",
              "THIRD-PARTY-NOTICES.txt",
              "LGPL-2.1.txt"}

POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'"

# Each violation of the policy, as the page itself is told of it.
RECORD_VIOLATIONS = """window.radixViolations = [];
document.addEventListener('securitypolicyviolation', e => radixViolations.push(
    e.effectiveDirective + ' ' + (e.blockedURI || '') + ' ' + (e.sourceFile || '') + ':' +
    e.lineNumber));"""

EDIT = ".window .client > .edit"


def open_watched(browser, url):
    """The page at url, with what it fetches, what it logs and the policy's violations watched
    from before its first byte."""
    target = browser.call("Target.createTarget", url="about:blank")["targetId"]
    session = browser.call("Target.attachToTarget", targetId=target, flatten=True)["sessionId"]
    page = Page(browser, session)
    page.target = target
    for domain in ("Page", "Runtime", "Log", "Network"):
        page.call(f"{domain}.enable")
    page.call("Emulation.setDeviceMetricsOverride", width=1024, height=768,
              deviceScaleFactor=1, mobile=False)
    page.call("Page.addScriptToEvaluateOnNewDocument", source=RECORD_VIOLATIONS)
    page.call("Page.navigate", url=url)
    return page


def complaints(browser, page):
    """What the browser and the page said went wrong: console errors, uncaught exceptions, the
    browser's own error entries (a refused resource, a violated policy) and the violations."""
    said = [f"console.{event['params']['type']}: " +
            " ".join(str(a.get("value", a.get("description"))) for a in event["params"]["args"])
            for event in browser.take_events("Runtime.consoleAPICalled", page.session)
            if event["params"]["type"] in ("error", "assert")]
    said += [f"exception: {event['params']['exceptionDetails']}"
             for event in browser.take_events("Runtime.exceptionThrown", page.session)]
    said += [f"{event['params']['entry']['source']}: {event['params']['entry']['text']}"
             for event in browser.take_events("Log.entryAdded", page.session)
             if event["params"]["entry"]["level"] == "error"]
    said += [f"violation: {v}" for v in page.evaluate("window.radixViolations")]
    return said


def fetched(browser, page, base):
    return {event["params"]["request"]["url"][len(base):]
            for event in browser.take_events("Network.requestWillBeSent", page.session)}


class FolderTest(unittest.TestCase):
    def test_the_folder_holds_the_site_and_its_twins_and_nothing_else(self):
        expected = FETCHED | NOT_FETCHED_HERE
        expected |= {name + suffix for name in COMPRESSED for suffix in (".gz", ".br")}
        present = {str(path.relative_to(SITE)) for path in SITE.rglob("*")}
        self.assertEqual(sorted(expected), sorted(present))

    def test_each_twin_is_its_file_compressed_with_no_name_and_no_time(self):
        brotli = shutil.which("brotli")
        self.assertTrue(brotli, "brotli is missing; scripts/install-deps.sh test installs it")
        for name in sorted(COMPRESSED):
            with self.subTest(name):
                original = (SITE / name).read_bytes()
                packed = (SITE / (name + ".gz")).read_bytes()
                self.assertEqual(original, gzip.decompress(packed))
                # The header's flags (no FNAME) and its four bytes of MTIME.
                self.assertEqual(0, packed[3] & 0x08)
                self.assertEqual(b"\0\0\0\0", packed[4:8])
                unpacked = subprocess.run([brotli, "-d", "-c", str(SITE / (name + ".br"))],
                                          capture_output=True, check=True).stdout
                self.assertEqual(original, unpacked)
                self.assertLess(len((SITE / (name + ".br")).read_bytes()), len(original))


class PolicyTest(unittest.TestCase):
    def convert(self, page):
        ready = page.wait_until(
            "document.activeElement && document.activeElement.matches('.window .client > *')")
        self.assertTrue(ready, "the window never came with the focus on one of its controls")
        page.evaluate(f"document.querySelectorAll({EDIT!r})[0].value = '255'")
        button = page.evaluate("(() => { const r = document.querySelector('.window .client > "
                               "button').getBoundingClientRect(); return [r.left + r.width / 2, "
                               "r.top + r.height / 2]; })()")
        page.click(*button)
        return page.wait_until(f"document.querySelectorAll({EDIT!r})[1].value === '11111111'")

    def test_the_page_starts_and_converts_under_the_policy_with_nothing_said_against_it(self):
        with StaticServer(SITE, {"Content-Security-Policy": POLICY}) as server:
            for path in ["radix.html", ""]:
                with self.subTest(path or "/"):
                    page = open_watched(browser, server.url(path))
                    try:
                        self.assertTrue(self.convert(page), "255 did not become 11111111")
                        self.assertEqual([], complaints(browser, page))
                        base = server.url("")
                        self.assertEqual(FETCHED - {"radix.html"} | {path},
                                         fetched(browser, page, base))
                    finally:
                        close_page(browser, page)

    def test_a_policy_without_wasm_unsafe_eval_is_seen_to_be_violated(self):
        # That the watch above sees a violation at all: WebAssembly compiled under a policy
        # that does not allow it.
        strict = "default-src 'self'; script-src 'self'"
        with StaticServer(SITE, {"Content-Security-Policy": strict}) as server:
            page = open_watched(browser, server.url("radix.html"))
            try:
                page.wait_until("window.radixViolations.length > 0", timeout=10)
                said = complaints(browser, page)
                self.assertTrue([s for s in said if s.startswith("violation: script-src")], said)
            finally:
                close_page(browser, page)


def main(argv):
    global SITE, browser
    if len(argv) < 3:
        print(__doc__)
        return 2
    if not find_chromium():
        print("chromium is missing; scripts/install-deps.sh test installs it", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="radix-site-") as folder:
        SITE = pathlib.Path(folder) / "site"
        subprocess.run([argv[1], "--install", argv[2], "--prefix", str(SITE)], check=True,
                       stdout=subprocess.DEVNULL)
        with Browser() as running_browser:
            browser = running_browser
            program = unittest.main(argv=[argv[0]] + argv[3:], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
