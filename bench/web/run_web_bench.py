#!/usr/bin/env python3
"""The web page's size and its time to the painted window, against a static page with the same
seven controls in the same style and font (static.html), in Debian's Chromium headless.

    run_web_bench.py <build-web/ui> [--runs N]

Prints the bytes a visit fetches, raw and gzipped, file by file (the files the browser reports
it fetched, the page's own included); then, over N loads of each
page taken in turn, each with the browser's cache off, the time from the start of navigation to
the paint of the window's caption and its three buttons' captions (Element Timing), as minimum,
median and maximum, and the ratio of the medians. Read by people; nothing asserts a time.
"""
import argparse
import gzip
import pathlib
import shutil
import statistics
import sys
import tempfile

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from browser import Browser, StaticServer, close_page  # noqa: E402

HERE = pathlib.Path(__file__).resolve().parent

# What the folder must hold for a visit: the page with its scripts, style and icon, and every
# strike's font, of which the browser fetches the one it draws at the page's pixel ratio.
PAGE_FILES = ["radix.html", "radix.js", "radix.wasm", "radix.css", "radix-start.css",
              "radix-start.js", "radix-offline.js", "radix.webmanifest", "radix.svg",
              "radix-32.png", "radix-48.png", "radix-64.png", "radix-128.png", "radix-256.png",
              "web-fonts.css", "web-fonts.js", "radix-16.png", "ms-sans-serif-13.woff",
              "ms-sans-serif-16.woff", "ms-sans-serif-20.woff"]

# Marks the captions as they come into the page, for Element Timing, and keeps what it reports.
PAINT_WATCH = """
window.__painted = [];
new PerformanceObserver(list => {
    for (const entry of list.getEntries()) window.__painted.push(entry.renderTime);
}).observe({type: 'element', buffered: true});
new MutationObserver(records => {
    for (const record of records) for (const node of record.addedNodes) {
        if (node.nodeType !== 1) continue;
        for (const caption of [node, ...node.querySelectorAll('*')])
            if (caption.matches('.caption, .button-caption'))
                caption.setAttribute('elementtiming', 'caption');
    }
}).observe(document, {childList: true, subtree: true});
"""


def sizes(folder, files):
    rows = []
    for name in files:
        data = (folder / name).read_bytes()
        rows.append((name, len(data), len(gzip.compress(data, compresslevel=9))))
    return rows


def print_sizes(title, rows):
    print(title)
    for name, raw, packed in rows:
        print(f"  {name:24} {raw:9d} B raw {packed:9d} B gzip")
    print(f"  {'total':24} {sum(r[1] for r in rows):9d} B raw "
          f"{sum(r[2] for r in rows):9d} B gzip")


def load(browser, url):
    """A fresh page on `url`, with the browser's cache off and the paints watched."""
    page = browser.open("about:blank")
    page.call("Network.enable")
    page.call("Network.setCacheDisabled", cacheDisabled=True)
    page.call("Page.addScriptToEvaluateOnNewDocument", source=PAINT_WATCH)
    page.call("Page.navigate", url=url)
    return page


def fetched_files(browser, url):
    """The page and every file a load of it fetched, by name, in the order they came."""
    page = load(browser, url)
    page.wait_until("window.__painted && window.__painted.length >= 4", timeout=30)
    names = page.evaluate("[location.pathname, ...performance.getEntriesByType('resource')"
                          ".map(r => new URL(r.name).pathname)]")
    close_page(browser, page)
    return list(dict.fromkeys(name.rsplit("/", 1)[-1] for name in names))


def time_to_painted_window(browser, url):
    page = load(browser, url)
    # The window's caption and the three buttons' captions.
    painted = page.wait_until("window.__painted && window.__painted.length >= 4 && "
                              "Math.max(...window.__painted)", timeout=30)
    close_page(browser, page)
    if not painted:
        raise SystemExit(f"{url}: the window was never painted")
    return painted


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--runs", type=int, default=15)
    options = parser.parse_args(argv[1:])

    with tempfile.TemporaryDirectory(prefix="radix-web-bench-") as served:
        served = pathlib.Path(served)
        for name in PAGE_FILES:
            shutil.copy(options.folder / name, served / name)
        shutil.copy(HERE / "static.html", served / "static.html")

        times = {"radix.html": [], "static.html": []}
        with StaticServer(served) as server, Browser() as browser:
            print_sizes("radix.html, what a visit at 96 ppi fetches:",
                        sizes(served, fetched_files(browser, server.url("radix.html"))))
            print_sizes("static.html, the same window without the program:",
                        sizes(served, fetched_files(browser, server.url("static.html"))))
            for _ in range(options.runs):
                for name in times:
                    times[name].append(time_to_painted_window(browser, server.url(name)))
        print(f"Time from navigation to the painted window, {options.runs} loads each, "
              "taken in turn, cache off:")
        for name, values in times.items():
            print(f"  {name:12} min {min(values):7.1f} ms  median "
                  f"{statistics.median(values):7.1f} ms  max {max(values):7.1f} ms")
        ratio = statistics.median(times["radix.html"]) / statistics.median(times["static.html"])
        print(f"  radix.html / static.html (medians): {ratio:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
