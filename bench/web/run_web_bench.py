#!/usr/bin/env python3
"""The web page's size, its time to the painted window and its time to a window that answers,
against a static page with the same seven controls in the same style and font (static.html), in
Debian's Chromium headless.

    run_web_bench.py <build-web> [--runs N] [--conditions normal,cpu6,net] [--plain]

Installs the site of the web build (cmake --install) into a folder of its own, puts static.html
beside it, and serves that folder as a compressing server does: a file with a .br or .gz twin
goes as that twin to a browser that takes it (nginx's brotli_static and gzip_static); --plain
serves every file as it is.

Prints the bytes a visit fetches, as stored and as sent, file by file (the files the browser
reports it fetched, the page's own included). Then, for each condition, over N loads of each page
taken in turn, each with the browser's cache and the site's service worker out of the way
(each load is a first visit), and each begun with the browser at rest (below):
  - painted: from the start of navigation to the paint of the window's caption and its three
    buttons' captions (Element Timing, or the first contentful paint if they were in it),
    whoever drew them;
  - usable: to the moment the program's Edit1 takes the focus, when keys reach the program, or
    to the painted time if that comes later. The static page has no program; its painted time
    stands for both.
as minimum, median and maximum, and the ratios of the medians to the static page's painted
time. The conditions: normal; cpu6, the CPU slowed six times (Emulation.setCPUThrottlingRate);
net, the network at 50 kB/s each way with 400 ms of latency (Network.emulateNetworkConditions).
Read by people; nothing asserts a time.

At rest: no process of the browser used its CPU over the last 100 ms (SystemInfo.getProcessInfo).
A tab closed goes on working for some 100 ms, in the browser's own process too, which handles
the next navigation, so that a load begun at once measures the load before it as well: at normal
speed each page came some 10 ms later after a load of radix.html than after one of static.html,
and taken in turn each page always followed the other.
"""
import argparse
import functools
import pathlib
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from browser import Browser, StaticServer, _QuietHandler, close_page  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent
PAGES = {"radix": "radix.html", "static": "static.html"}

CONDITIONS = {
    "normal": {},
    "cpu6": {"cpu": 6},
    "net": {"network": {"offline": False, "latency": 400, "downloadThroughput": 50_000,
                        "uploadThroughput": 50_000}},
}

# Marks the captions as they come into the page, for Element Timing, and keeps what it reports;
# notes when an edit box the user can reach (not in an inert stand-in) first takes the focus.
#
# Element Timing reports no element that has left the page by the time its frame is shown, so a
# stand-in of the window that the program replaces a frame or two after its first paint is never
# reported. So each frame also notes whether the window's captions stood in it with their font
# in (window.__frames, from requestAnimationFrame, which runs before the frame is drawn): the
# first contentful paint, if the last frame begun before it had them, is when they were painted.
PAINT_WATCH = """
window.__painted = [];
window.__usable = null;
window.__frames = [];
window.__contentful = null;
new PerformanceObserver(list => {
    for (const entry of list.getEntries()) window.__painted.push(entry.renderTime);
}).observe({type: 'element', buffered: true});
new PerformanceObserver(list => {
    for (const entry of list.getEntries())
        if (entry.name === 'first-contentful-paint') window.__contentful = entry.startTime;
}).observe({type: 'paint', buffered: true});
new MutationObserver(records => {
    for (const record of records) for (const node of record.addedNodes) {
        if (node.nodeType !== 1) continue;
        for (const caption of [node, ...node.querySelectorAll('*')])
            if (caption.matches('.caption, .button-caption'))
                caption.setAttribute('elementtiming', 'caption');
    }
}).observe(document, {childList: true, subtree: true});
document.addEventListener('focusin', event => {
    const target = event.target;
    if (window.__usable === null && target.matches && target.matches('.edit') &&
        !target.closest('[inert]'))
        window.__usable = performance.now();
}, true);
const captionsStand = () => {
    const captions = [...document.querySelectorAll('#desktop .window .caption, ' +
                                                   '#desktop .window .button-caption')];
    return captions.length >= 4 && captions.every(caption => {
        const style = getComputedStyle(caption);
        return caption.getClientRects().length > 0 && style.visibility !== 'hidden' &&
            document.fonts.check(style.fontSize + ' ' + style.fontFamily, caption.textContent);
    });
};
requestAnimationFrame(function frame(time) {
    window.__frames.push([time, captionsStand()]);
    if (window.__contentful === null || window.__frames.length < 2 ||
        window.__frames[window.__frames.length - 1][0] <= window.__contentful)
        requestAnimationFrame(frame);
});
window.__paintedAt = () => {
    const times = [];
    if (window.__painted.length >= 4) times.push(Math.max(...window.__painted.slice(0, 4)));
    if (window.__contentful !== null) {
        const before = window.__frames.filter(([time]) => time <= window.__contentful).pop();
        if (before && before[1]) times.push(window.__contentful);
    }
    return times.length ? Math.min(...times) : null;
};
"""

# The window is painted when its caption and the three buttons' captions are.
PAINTED = "window.__paintedAt && window.__paintedAt()"


class _CompressingHandler(_QuietHandler):
    """Sends a file's .br or .gz twin, where the folder has one, to a browser that takes it."""

    def send_head(self):
        path = pathlib.Path(self.translate_path(self.path))
        if path.is_dir():
            path = path / "index.html"
        accepted = self.headers.get("Accept-Encoding", "")
        for encoding, suffix in (("br", ".br"), ("gzip", ".gz")):
            twin = path.with_name(path.name + suffix)
            if encoding in accepted and twin.is_file():
                body = twin.read_bytes()
                self.send_response(200)
                self.send_header("Content-Type", self.guess_type(str(path)))
                self.send_header("Content-Encoding", encoding)
                self.send_header("Content-Length", str(len(body)))
                self.end_headers()
                return open(twin, "rb")
        return super().send_head()


class CompressingServer(StaticServer):
    def __init__(self, folder):
        super().__init__(folder)
        self._server.RequestHandlerClass = functools.partial(
            _CompressingHandler, directory=str(folder), extra_headers={})


def install_site(build, into):
    subprocess.run(["cmake", "--install", str(build), "--prefix", str(into)], check=True,
                   stdout=subprocess.DEVNULL)
    shutil.copy(HERE / "static.html", into / "static.html")


def load(browser, url, condition):
    """A fresh page on `url`, with the browser's cache off, the paints watched and the
    condition's slowing in force from the first byte."""
    def prepare(page):
        page.call("Network.enable")
        page.call("Network.setCacheDisabled", cacheDisabled=True)
        # A first visit's: the site's service worker would answer every later one from its
        # cache.
        page.call("Network.setBypassServiceWorker", bypass=True)
        if "network" in condition:
            page.call("Network.emulateNetworkConditions", **condition["network"])
        if "cpu" in condition:
            page.call("Emulation.setCPUThrottlingRate", rate=condition["cpu"])
        page.call("Page.addScriptToEvaluateOnNewDocument", source=PAINT_WATCH)
    return browser.open(url, prepare=prepare)


def fetched(browser, url):
    """Each file a load of `url` fetched, in the order they came: its name and the bytes sent
    for it (the body as it crossed the network, its twin where one was sent)."""
    page = load(browser, url, {})
    page.wait_until(PAINTED, timeout=60)
    page.wait_until("document.readyState === 'complete'", timeout=60)
    rows = page.evaluate("""[performance.getEntriesByType('navigation')[0],
                             ...performance.getEntriesByType('resource')]
                            .map(r => [new URL(r.name).pathname, r.encodedBodySize,
                                       r.decodedBodySize])""")
    close_page(browser, page)
    return [(path.rsplit("/", 1)[-1] or "/", sent, stored) for path, sent, stored in rows]


def print_sizes(title, rows):
    print(title)
    for name, sent, stored in rows:
        print(f"  {name:24} {stored:9d} B stored {sent:9d} B sent")
    print(f"  {'total':24} {sum(r[2] for r in rows):9d} B stored "
          f"{sum(r[1] for r in rows):9d} B sent")


def at_rest(browser, quiet=0.1, longest=5.0):
    """Waits until no process of the browser has used its CPU for `quiet` seconds (the clock
    that counts it ticks in 10 ms), or `longest` seconds have passed; tells which."""
    def used():
        return sum(process["cpuTime"] for process in
                   browser.call("SystemInfo.getProcessInfo")["processInfo"])
    deadline = time.monotonic() + longest
    since, last = time.monotonic(), used()
    while time.monotonic() < deadline:
        time.sleep(0.025)
        now = used()
        if now - last > 0.005:
            since, last = time.monotonic(), now
        elif time.monotonic() - since >= quiet:
            return True
    return False


def timed_load(browser, url, condition, program):
    """(painted, usable) in ms from the start of navigation."""
    if not at_rest(browser):
        print(f"  (the browser was still busy when {url} was loaded)", file=sys.stderr)
    page = load(browser, url, condition)
    painted = page.wait_until(PAINTED, timeout=120)
    usable = page.wait_until("window.__usable", timeout=120) if program else painted
    # A focus taken before the window's paint reaches the screen is of no use yet.
    usable = max(usable, painted) if usable else usable
    close_page(browser, page)
    if not painted or not usable:
        raise SystemExit(f"{url}: the window was never {'painted' if not painted else 'usable'}")
    return painted, usable


def summary(values):
    return (f"min {min(values):7.1f}  median {statistics.median(values):7.1f}  "
            f"max {max(values):7.1f} ms")


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=pathlib.Path, help="the web build folder")
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--conditions", default="normal,cpu6,net")
    parser.add_argument("--plain", action="store_true", help="serve no compressed twins")
    options = parser.parse_args(argv[1:])
    conditions = options.conditions.split(",")

    with tempfile.TemporaryDirectory(prefix="radix-web-bench-") as served:
        served = pathlib.Path(served)
        install_site(options.build, served)
        server_kind = StaticServer if options.plain else CompressingServer
        with server_kind(served) as server, Browser() as browser:
            how = "as stored" if options.plain else "with their compressed twins"
            print_sizes(f"radix.html, what a visit at 96 ppi fetches, served {how}:",
                        fetched(browser, server.url(PAGES["radix"])))
            print_sizes("static.html, the same window without the program:",
                        fetched(browser, server.url(PAGES["static"])))
            for name in conditions:
                condition = CONDITIONS[name]
                times = {page: ([], []) for page in PAGES}
                for _ in range(options.runs):
                    for page, path in PAGES.items():
                        painted, usable = timed_load(browser, server.url(path), condition,
                                                     page == "radix")
                        times[page][0].append(painted)
                        times[page][1].append(usable)
                print(f"\n{name}: {options.runs} loads of each page, taken in turn, cache off")
                for page in PAGES:
                    print(f"  {page:7} painted {summary(times[page][0])}")
                print(f"  {'radix':7} usable  {summary(times['radix'][1])}")
                static = statistics.median(times["static"][0])
                print(f"  radix / static painted (medians): "
                      f"{statistics.median(times['radix'][0]) / static:.2f}")
                print(f"  radix usable / static painted (medians): "
                      f"{statistics.median(times['radix'][1]) / static:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
