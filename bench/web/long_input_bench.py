#!/usr/bin/env python3
"""What a very long input costs the page: N characters pasted into Edit1 (ten million unless
told), a press of Button1, the error box that quotes them, and the box closed again; in Debian's
Chromium headless, the page served from the folder given.

    long_input_bench.py <build-web/ui> [--length N] [--runs R] [--trace]

Prints, for each run, the longest time the page was blocked at once (the longest task of its main
thread, from the browser's trace)
while the paste went in, while the press brought the box up and while the box closed, the time
from the press to the box, and the memory: the WebAssembly memory's size and the JavaScript heap
(after a garbage collection) before the paste, with the box up, after it closed, and after a
second press and close. Then, on a page of its own, what editing after such a paste costs: the
paste, one digit typed after it, and Ctrl+Z twice (the digit, then the paste, each checked
undone), each the longest block at once. --trace adds where the
press's time went, from the browser's trace (script, style, layout, paint, garbage collection)
and its CPU profile (the functions of radix.js and radix.wasm that took the most; a radix.wasm
built with --profiling-funcs names its functions). Read by people; nothing asserts a time.
"""
import argparse
import collections
import json
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parents[2] / "tests" / "web"))
from browser import Browser, StaticServer, chord, close_page, type_text  # noqa: E402

EDIT1 = ".window .client > :nth-child(1)"
BUTTON1 = ".window .client > button"
BOX = "[role=alertdialog]"
EXTRA_CATEGORIES = []

# What the browser records of the page's main thread while a step runs: each task it ran. The
# longest is how long the page was blocked at once. Not the page's Long Tasks API, which misses a
# task that runs none of the page's script, such as the browser's own insertion of a paste.
TASKS = ["toplevel"]
TASK = "ThreadControllerImpl::RunTask"


def memory(page):
    page.call("HeapProfiler.collectGarbage")
    heap = page.call("Runtime.getHeapUsage")
    wasm = page.evaluate("wasmMemory.buffer.byteLength")
    return {"wasm": wasm, "heap": heap["usedSize"]}


def megabytes(count):
    return f"{count / 1e6:7.1f} MB"


def centre(page, selector):
    return page.evaluate(f"(() => {{ const r = document.querySelector({selector!r})"
                         ".getBoundingClientRect(); return [r.left + r.width / 2, "
                         "r.top + r.height / 2]; })()")


def drawn(page):
    """Two frames after what was done: it is laid out and drawn."""
    page.evaluate("new Promise(r => requestAnimationFrame(() => requestAnimationFrame(r)))",
                  await_promise=True)


def page_tasks(events):
    """The tasks of the pages' main threads in the trace, as (start, length) in ms, in order."""
    main = {(e["pid"], e["tid"]) for e in events
            if e.get("name") == "thread_name" and e["args"].get("name") == "CrRendererMain"}
    tasks = sorted((e["ts"] / 1000, e.get("dur", 0) / 1000) for e in events
                   if e.get("name") == TASK and e.get("ph") == "X"
                   and (e["pid"], e["tid"]) in main)
    return tasks


def longest(tasks):
    return max([length for _, length in tasks], default=0)


def blocked_by(browser, page, action):
    """The longest the page was blocked at once by action() and the frames that draw it."""
    def step():
        action()
        drawn(page)
    return longest(page_tasks(traced(browser, page, step)[0]))


def traced(browser, page, action, profiled=False):
    """Runs action() under the browser's tracing, and with profiled under its CPU profiler and
    the trace's categories of where the time went too; the trace's events and the profile."""
    categories = list(TASKS)
    if profiled:
        page.call("Profiler.enable")
        page.call("Profiler.setSamplingInterval", interval=200)
        page.call("Profiler.start")
        categories += ["devtools.timeline", "disabled-by-default-devtools.timeline",
                       "v8"] + EXTRA_CATEGORIES
    browser.call("Tracing.start", traceConfig={"includedCategories": categories})
    action()
    profile = page.call("Profiler.stop")["profile"] if profiled else None
    browser.call("Tracing.end")
    events = []
    while True:
        message = browser.wait_for_event("Tracing.dataCollected", None, 0.5)
        if message:
            events += message["params"]["value"]
        elif browser.take_events("Tracing.tracingComplete", None):
            break
    return events, profile


def print_trace(events, profile):
    # The renderer's main thread: the one that ran the page's event dispatch.
    threads = collections.Counter(
        (e["pid"], e["tid"]) for e in events if e.get("name") == "EventDispatch")
    if threads:
        pid, tid = threads.most_common(1)[0][0]
        spent = collections.Counter()
        for event in events:
            if (event.get("pid"), event.get("tid")) == (pid, tid) and event.get("ph") == "X":
                spent[event["name"]] += event.get("dur", 0) / 1000
        print("  the trace, main thread (ms, nested events counted in each):")
        for name, time in spent.most_common(24):
            print(f"    {name:40} {time:9.1f}")
    nodes = {node["id"]: node for node in profile["nodes"]}
    self_time = collections.Counter()
    deltas = profile.get("timeDeltas", [])
    for sample, delta in zip(profile.get("samples", []), deltas[1:] + [0]):
        frame = nodes[sample]["callFrame"]
        where = frame["url"].rsplit("/", 1)[-1] or "(browser)"
        self_time[f"{frame['functionName'] or '(anonymous)'} [{where}]"] += delta / 1000
    print("  the CPU profile, self time (ms):")
    for name, time in self_time.most_common(14):
        print(f"    {time:9.1f}  {name}")


def run(browser, server, length, trace):
    page = browser.open(server.url("radix.html"))
    try:
        page.call("HeapProfiler.enable")
        page.wait_until(f"document.activeElement && document.activeElement.matches({EDIT1!r})")
        before = memory(page)
        blocked_paste = blocked_by(browser, page,
                                   lambda: page.insert_text("7" * (length - 1) + "x"))
        assert page.evaluate(f"document.querySelector({EDIT1!r}).value.length") == length
        pasted = memory(page)
        times = {}

        def press():
            times["start"] = page.evaluate("performance.now()")
            page.click(*centre(page, BUTTON1))
            assert page.wait_until(f"document.querySelector({BOX!r})", timeout=120)
            # The box drawn: two frames after it came.
            drawn(page)
            times["up"] = page.evaluate("performance.now()") - times["start"]

        events, profile = traced(browser, page, press, profiled=trace)
        tasks = page_tasks(events)
        tasks_up = [(round(start - tasks[0][0]), round(length)) for start, length in tasks
                    if length >= 50]
        text = page.evaluate(f"document.querySelector({BOX!r}).textContent.length")
        with_box = memory(page)

        def close():
            page.click(*centre(page, f"{BOX} .message-buttons button"))
            assert page.wait_until(f"!document.querySelector({BOX!r})", timeout=120)

        blocked_close = blocked_by(browser, page, close)
        after = memory(page)
        # Once more: what the first press took is free again, and the second takes it anew.
        page.click(*centre(page, BUTTON1))
        assert page.wait_until(f"document.querySelector({BOX!r})", timeout=120)
        page.click(*centre(page, f"{BOX} .message-buttons button"))
        assert page.wait_until(f"!document.querySelector({BOX!r})", timeout=120)
        again = memory(page)
        return {"blocked_paste": blocked_paste, "up": times["up"], "blocked_up": longest(tasks),
                "tasks_up": tasks_up, "blocked_close": blocked_close, "box_text": text,
                "memory": [before, pasted, with_box, after, again],
                "events": events if trace else None, "profile": profile}
    finally:
        close_page(browser, page)


def run_editing(browser, server, length):
    """The paste, one digit typed at its end, and Ctrl+Z twice: the longest block of each."""
    page = browser.open(server.url("radix.html"))
    try:
        page.wait_until(f"document.activeElement && document.activeElement.matches({EDIT1!r})")
        value = f"document.querySelector({EDIT1!r}).value"
        before = page.evaluate(value)
        figures = {"paste": blocked_by(browser, page, lambda: page.insert_text("7" * length))}
        assert page.evaluate(f"{value}.length") == length
        figures["keystroke"] = blocked_by(browser, page, lambda: type_text(page, "1"))
        assert page.evaluate(f"{value}.length") == length + 1
        figures["undo keystroke"] = blocked_by(browser, page, lambda: chord(page, "Ctrl+Z"))
        assert page.evaluate(f"{value}.length") == length, "Ctrl+Z left the digit"
        figures["undo paste"] = blocked_by(browser, page, lambda: chord(page, "Ctrl+Z"))
        assert page.evaluate(f"{value} === {json.dumps(before)}"), "Ctrl+Z left the paste"
        return figures
    finally:
        close_page(browser, page)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("folder", type=pathlib.Path)
    parser.add_argument("--length", type=int, default=10_000_000)
    parser.add_argument("--runs", type=int, default=3)
    parser.add_argument("--trace", action="store_true")
    parser.add_argument("--json", action="store_true", help="print the figures as JSON")
    options = parser.parse_args()
    results = []
    with StaticServer(options.folder) as server, Browser() as browser:
        for number in range(options.runs):
            result = run(browser, server, options.length, options.trace and number == 0)
            results.append(result)
            print(f"run {number + 1}: {options.length} characters; the paste blocked at most "
                  f"{result['blocked_paste']:.0f} ms at once; press to box "
                  f"{result['up']:.0f} ms, blocked at most {result['blocked_up']:.0f} ms at once; "
                  f"closing blocked at most {result['blocked_close']:.0f} ms; "
                  f"the box holds {result['box_text']} characters of text")
            print("  tasks of 50 ms or more from the press (start, length in ms): " +
                  ", ".join(f"{start} {length}" for start, length in result["tasks_up"]))
            for when, figures in zip(["before the paste", "pasted", "box up", "box closed",
                                      "again, closed"],
                                     result["memory"]):
                print(f"  {when:17} wasm memory {megabytes(figures['wasm'])}, "
                      f"JavaScript heap {megabytes(figures['heap'])}")
            if result["events"] is not None:
                print_trace(result["events"], result["profile"])
            result["editing"] = run_editing(browser, server, options.length)
            print("  editing, the longest block at once: " + ", ".join(
                f"{what} {time:.0f} ms" for what, time in result["editing"].items()))
    if options.json:
        print(json.dumps([{k: v for k, v in r.items() if k not in ("events", "profile")}
                          for r in results]))


if __name__ == "__main__":
    main()
