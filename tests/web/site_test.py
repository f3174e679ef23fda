#!/usr/bin/env python3
"""The site as installed (cmake --install), the folder a server serves: exactly the files a
visitor fetches, with their licences and the page again as index.html, each that compresses
beside its .gz and .br twin of the same bytes; and the page from that folder in Chromium headless
(browser.py) under the Content-Security-Policy a site would send, starting and converting with no
violation of it and no error on the console.

    site_test.py <cmake> <web build folder> [unittest arguments]
"""
import gzip
import json
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))

from browser import (Browser, Page, ProtocolError, StaticServer, close_page,  # noqa: E402
                     find_chromium)

SITE = None
CMAKE = None

# What the page fetches, and nothing else of the site.
FETCHED = {"radix.html", "radix.js", "radix.wasm", "radix.css", "radix-start.css",
           "radix-start.js", "radix-standin.css", "radix-offline.js", "radix-16.png",
           "web-fonts.css", "web-fonts.js",
           "ms-sans-serif-13.woff"}
# Fonts of the other strikes, fetched on screens of other pixel ratios, the licences, the page
# under the name a server answers "/" with, the service worker (which the browser fetches
# itself) and what it keeps beside the page's own files: the manifest and the icons it names,
# which the browser fetches when it installs the site as an application.
ICONS = {f"radix-{size}.png" for size in (16, 32, 48, 64, 128, 256)} | {"radix.svg"}
NOT_FETCHED_HERE = {"ms-sans-serif-16.woff", "ms-sans-serif-20.woff", "THIRD-PARTY-NOTICES.txt",
                    "LGPL-2.1.txt", "index.html", "radix-offline-worker.js",
                    "radix.webmanifest"} | ICONS - {"radix-16.png"}
# The woff fonts and the png icons are compressed in themselves already.
COMPRESSED = {"radix.html", "index.html", "radix.js", "radix.wasm", "radix.css",
              "radix-start.css", "radix-start.js", "radix-standin.css", "radix-offline.js",
              "radix-offline-worker.js", "radix.webmanifest", "radix.svg", "web-fonts.css",
              "web-fonts.js", "THIRD-PARTY-NOTICES.txt", "LGPL-2.1.txt"}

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


def convert(test, page):
    """Whether 255 typed into the page's program becomes 11111111."""
    ready = page.wait_until(
        "document.activeElement && document.activeElement.matches('.window .client > *')")
    test.assertTrue(ready, "the window never came with the focus on one of its controls")
    page.evaluate(f"document.querySelectorAll({EDIT!r})[0].value = '255'")
    button = page.evaluate("(() => { const r = document.querySelector('.window .client > "
                           "button').getBoundingClientRect(); return [r.left + r.width / 2, "
                           "r.top + r.height / 2]; })()")
    page.click(*button)
    return page.wait_until(f"document.querySelectorAll({EDIT!r})[1].value === '11111111'")


class PolicyTest(unittest.TestCase):
    def test_the_page_starts_and_converts_under_the_policy_with_nothing_said_against_it(self):
        with StaticServer(SITE, {"Content-Security-Policy": POLICY}) as server:
            try:
                for path in ["radix.html", ""]:
                    with self.subTest(path or "/"):
                        page = open_watched(browser, server.url(path))
                        try:
                            self.assertTrue(convert(self, page), "255 did not become 11111111")
                            self.assertEqual([], complaints(browser, page))
                            got = fetched(browser, page, server.url(""))
                            expected = FETCHED - {"radix.html"} | {path}
                            self.assertLessEqual(expected, got)
                            # The browser reads the manifest and the icon it would install
                            # with when it likes, while the page loads or later.
                            self.assertLessEqual(got, expected | {"radix.webmanifest"} | ICONS)
                        finally:
                            close_page(browser, page)
            finally:
                forget(server)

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
                forget(server)


def forget(server):
    """Takes away whatever the site's origin left in the browser (its service worker and caches):
    a later server may get the same port, and with it the same origin."""
    origin = server.url("")[:-1]
    page = browser.open("about:blank")
    try:
        page.call("Storage.clearDataForOrigin", origin=origin, storageTypes="all")
    finally:
        close_page(browser, page)


# The worker in use and the one waiting to take over, as the page sees them.
WORKERS = """navigator.serviceWorker.getRegistration().then(r => r ? {
    active: r.active && r.active.state, waiting: r.waiting && r.waiting.state,
    installing: r.installing && r.installing.state,
    controlled: !!navigator.serviceWorker.controller} : null)"""

# The page's own style's mark of the build it came from, for a test to tell builds apart.
BUILD_MARK = "getComputedStyle(document.documentElement).getPropertyValue('--test-build').trim()"


def wait_for_worker(test, page, state, timeout=20):
    """Until the page sees its site's worker in `state` ({'active': 'activated'}, say)."""
    condition = " && ".join(f"w.{key} === {json.dumps(value)}"
                            for key, value in state.items())
    script = f"""(async () => {{
        const deadline = performance.now() + {timeout * 1000};
        for (;;) {{
            const w = await {WORKERS};
            if ((w && {condition}) || performance.now() > deadline) return w;
            await new Promise(resolve => setTimeout(resolve, 50));
        }}
    }})()"""
    workers = page.evaluate(script, await_promise=True)
    test.assertEqual(state, {key: (workers or {}).get(key) for key in state}, workers)


def wait_for_takeover(test, server, timeout=20):
    """Until the site's newest worker is the one in use, as the browser reports its workers.

    Watched from a page of no site: a page of the site's own, even one fetched past the worker,
    is a navigation into the worker's scope, for which the browser starts the worker in use
    again, and a worker that is starting holds off the one waiting behind it (seen under a busy
    machine: the old worker "starting" the whole time, the new one "installed")."""
    watcher = browser.open("about:blank")
    try:
        watcher.call("ServiceWorker.enable")
        script = server.url("radix-offline-worker.js")
        deadline = time.monotonic() + timeout
        versions = {}
        while time.monotonic() < deadline:
            event = browser.wait_for_event("ServiceWorker.workerVersionUpdated", watcher.session,
                                           max(0.1, deadline - time.monotonic()))
            if event is None:
                break
            for version in event["params"]["versions"]:
                if version["scriptURL"] == script:
                    versions[int(version["versionId"])] = version["status"]
            if versions and versions[max(versions)] == "activated":
                return
        test.fail(f"the new worker never took over: {versions}")
    finally:
        close_page(browser, watcher)


class OfflineTest(unittest.TestCase):
    def setUp(self):
        self.folder = pathlib.Path(tempfile.mkdtemp(prefix="radix-site-copy-"))
        shutil.copytree(SITE, self.folder, dirs_exist_ok=True)
        self.pages = []

    def tearDown(self):
        for page in self.pages:
            close_page(browser, page)
        shutil.rmtree(self.folder, ignore_errors=True)

    def visit(self, server, path="radix.html"):
        page = open_watched(browser, server.url(path))
        self.pages.append(page)
        return page

    def new_build(self, mark):
        """The copy becomes another build's site: its style changed, and the worker made again
        by the build's own script from the files as they are now."""
        style = self.folder / "radix.css"
        style.write_text(style.read_text(encoding="utf-8") +
                         f"\nhtml {{ --test-build: {mark}; }}\n", encoding="utf-8")
        for twin in (".gz", ".br"):
            (self.folder / ("radix.css" + twin)).unlink()
        source = pathlib.Path(__file__).resolve().parents[2] / "platform" / "web"
        kept = re.findall(r"^  '([^']+)': '[0-9a-f]{64}',$",
                          (self.folder / "radix-offline-worker.js").read_text(encoding="utf-8"),
                          re.MULTILINE)
        subprocess.run([CMAKE, f"-DFROM={self.folder}", f"-DFILES={';'.join(kept)}",
                        "-DINDEX=radix.html",
                        f"-DTEMPLATE={source / 'page' / 'radix-offline-worker.js.in'}",
                        f"-DOUT={self.folder / 'radix-offline-worker.js'}",
                        "-P", str(source / "make_offline_worker.cmake")],
                       check=True, stdout=subprocess.DEVNULL)
        (self.folder / "index.html").write_bytes((self.folder / "radix.html").read_bytes())

    def test_after_one_visit_the_page_opens_and_works_without_the_server(self):
        with StaticServer(self.folder, {"Content-Security-Policy": POLICY}) as server:
            try:
                page = self.visit(server)
                self.assertTrue(convert(self, page), "255 did not become 11111111")
                wait_for_worker(self, page, {"active": "activated"})
                close_page(browser, self.pages.pop())
                server.stop()
                for path in ["radix.html", "", "radix.html?start-timeout=5"]:
                    with self.subTest(path or "/"):
                        page = self.visit(server, path)
                        self.assertTrue(convert(self, page), "255 did not become 11111111")
                        self.assertEqual("radix", page.evaluate("document.title"))
                        self.assertEqual([], complaints(browser, page))
                        # The server is gone indeed: what the worker does not keep cannot come.
                        self.assertEqual("failed", page.evaluate(
                            "fetch('LGPL-2.1.txt').then(() => 'came', () => 'failed')",
                            await_promise=True))
                        close_page(browser, self.pages.pop())
            finally:
                forget(server)

    def test_a_new_builds_files_come_whole_once_its_worker_has_taken_over(self):
        with StaticServer(self.folder) as server:
            try:
                page = self.visit(server)
                self.assertTrue(convert(self, page))
                wait_for_worker(self, page, {"active": "activated"})
                self.assertEqual("", page.evaluate(BUILD_MARK))
                close_page(browser, self.pages.pop())

                self.new_build("b")
                # A page that started on the old build's files gets all of them from that
                # build, while the new build's worker installs beside it and waits.
                page = self.visit(server)
                self.assertTrue(convert(self, page))
                self.assertEqual("", page.evaluate(BUILD_MARK))
                wait_for_worker(self, page, {"active": "activated", "waiting": "installed",
                                            "controlled": True})
                close_page(browser, self.pages.pop())

                # No page uses the old one any more: the new one takes over, and the next visit,
                # even without the server, is the new build's.
                wait_for_takeover(self, server)
                server.stop()
                page = self.visit(server)
                self.assertTrue(convert(self, page))
                self.assertEqual("b", page.evaluate(BUILD_MARK))
            finally:
                forget(server)

    def test_a_file_that_is_not_the_builds_installs_nothing(self):
        # A site copied over halfway: the page is one build's, a file another's. The worker
        # keeps nothing of it, and the page goes on without it as it would online.
        style = self.folder / "radix.css"
        style.write_text(style.read_text(encoding="utf-8") + "\n/* another build */\n",
                         encoding="utf-8")
        with StaticServer(self.folder) as server:
            try:
                page = self.visit(server)
                self.assertTrue(convert(self, page))
                # The page's own registration or this one, whichever comes first: each install
                # ends, and this one's end is watched.
                ending = page.evaluate("""navigator.serviceWorker.register(
                    'radix-offline-worker.js').then(r => {
                        const worker = r.installing || r.waiting || r.active;
                        const ended = () => ['redundant', 'activated'].includes(worker.state);
                        return ended() ? worker.state : new Promise(resolve =>
                            worker.addEventListener('statechange', () => {
                                if (ended()) resolve(worker.state);
                            }));
                    })""", await_promise=True)
                self.assertEqual("redundant", ending)
                self.assertEqual([], page.evaluate("caches.keys()", await_promise=True))
            finally:
                forget(server)

    def test_a_page_that_cannot_start_registers_no_worker(self):
        with StaticServer(self.folder) as server:
            try:
                server.faults["/radix.wasm"] = ("missing",)
                page = self.visit(server)
                self.assertTrue(page.wait_until(
                    "!document.getElementById('start-failed').hidden"))
                self.assertIsNone(page.evaluate(WORKERS, await_promise=True))
                self.assertEqual([], page.evaluate("caches.keys()", await_promise=True))
            finally:
                forget(server)


class ManifestTest(unittest.TestCase):
    def test_the_manifest_is_read_whole_and_the_page_can_be_installed(self):
        with StaticServer(SITE, {"Content-Security-Policy": POLICY}) as server:
            page = open_watched(browser, server.url("radix.html"))
            try:
                self.assertTrue(convert(self, page))
                # Once the site works offline too, which some versions of Chromium ask of an
                # application before they install it.
                wait_for_worker(self, page, {"active": "activated"})
                manifest = page.call("Page.getAppManifest")
                self.assertEqual(server.url("radix.webmanifest"), manifest["url"])
                self.assertEqual([], manifest.get("errors", []))
                # The text as read (Chromium gives it as "data"; a browser that leaves it out has
                # read the site's file, whose errors it lists above).
                data = json.loads(manifest.get("data") or
                                  (SITE / "radix.webmanifest").read_text(encoding="utf-8"))
                self.assertEqual("radix", data["name"])
                self.assertEqual("standalone", data["display"])
                # Each icon it names is the site's, of the size it says.
                for icon in data["icons"]:
                    with self.subTest(icon["src"]):
                        size = page.evaluate(f"""new Promise(resolve => {{
                            const image = new Image();
                            image.onload = () => resolve(image.naturalWidth + 'x' +
                                                         image.naturalHeight);
                            image.onerror = () => resolve('not loaded');
                            image.src = {icon['src']!r};
                        }})""", await_promise=True)
                        if icon["sizes"] == "any":
                            self.assertNotEqual("not loaded", size)
                        else:
                            self.assertEqual(icon["sizes"], size)
                # What keeps the browser from installing it: nothing. (A Chromium that no longer
                # answers this has only the manifest's own errors, above, to say.)
                try:
                    errors = page.call("Page.getInstallabilityErrors")["installabilityErrors"]
                except ProtocolError as error:
                    if "wasn't found" not in str(error) and "not found" not in str(error):
                        raise
                    errors = []
                self.assertEqual([], errors)
            finally:
                close_page(browser, page)
                forget(server)


def main(argv):
    global SITE, CMAKE, browser
    if len(argv) < 3:
        print(__doc__)
        return 2
    if not find_chromium():
        print("chromium is missing; scripts/install-deps.sh test installs it", file=sys.stderr)
        return 1
    with tempfile.TemporaryDirectory(prefix="radix-site-") as folder:
        SITE = pathlib.Path(folder) / "site"
        CMAKE = argv[1]
        subprocess.run([argv[1], "--install", argv[2], "--prefix", str(SITE)], check=True,
                       stdout=subprocess.DEVNULL)
        with Browser() as running_browser:
            browser = running_browser
            program = unittest.main(argv=[argv[0]] + argv[3:], exit=False, verbosity=2)
    return 0 if program.result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
