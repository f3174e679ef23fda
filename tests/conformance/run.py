#!/usr/bin/env python3
"""Runs the shared behaviour scenarios against one backend's driver.

    run.py --driver "COMMAND ARGS" [--scenarios FILE...] [--only NAME-SUBSTRING] [--list]

The driver is started once per scenario; it speaks the protocol of tests/conformance/README.md
(one JSON value a line on its stdin and stdout). Every step that fails is printed with what was
expected and what the driver reported; the exit status is 1 when any scenario failed (or none
ran at all), 0 otherwise. Python 3 standard library only: every build machine has it.
"""

import argparse
import json
import os
import re
import select
import shlex
import subprocess
import sys
import tempfile
import time

HERE = os.path.dirname(os.path.abspath(__file__))

VERBS = ("keys", "hold", "type", "click", "set_text", "window", "state")
STATE_FIELDS = ("focus", "selection", "texts", "default", "window", "title", "box", "ended")
# Fields the runner works out itself from the ones the driver reports.
DERIVED_FIELDS = {"selected": ("focus", "selection", "texts")}
# How long one answer may take before the driver counts as hung. A guard against a hang only:
# every driver answers as soon as its toolkit has settled, far sooner than this.
ANSWER_DEADLINE_SECONDS = float(os.environ.get("RADIX_CONFORMANCE_DEADLINE", "60"))


class ScenarioError(Exception):
    """A scenario file that cannot be read: the file, the line and what is wrong."""


class Step:
    def __init__(self, where, verb, args, expect):
        self.where = where  # "file:line", for messages
        self.verb = verb
        self.args = args
        self.expect = expect  # [(field path, expected value)]

    def request(self):
        return [self.verb] + self.args

    def describe(self):
        return " ".join([self.verb] + [_shorten(a) for a in self.args])


class Scenario:
    def __init__(self, name, where):
        self.name = name
        self.where = where
        self.steps = []


_decoder = json.JSONDecoder()
_FIELD = re.compile(r"([A-Za-z_][A-Za-z0-9_]*(?:\.[A-Za-z_][A-Za-z0-9_]*)*)=")


def expand(value, where):
    """A value with its long texts written out: {"repeat": TEXT, "times": N} is TEXT N times,
    {"join": [PART, ...]} the parts one after the other, so that a million characters fit on
    a line of a scenario."""
    if isinstance(value, list):
        return [expand(item, where) for item in value]
    if not isinstance(value, dict):
        return value
    if set(value) == {"repeat", "times"} and isinstance(value["repeat"], str) \
            and isinstance(value["times"], int) and value["times"] >= 0:
        return value["repeat"] * value["times"]
    if set(value) == {"join"} and isinstance(value["join"], list):
        parts = [expand(part, where) for part in value["join"]]
        if all(isinstance(part, str) for part in parts):
            return "".join(parts)
    if "repeat" in value or "join" in value:
        raise ScenarioError(f"{where}: a repeat needs a text and a count, a join a list of texts")
    return {key: expand(item, where) for key, item in value.items()}


def _json_values(text, where):
    """The JSON values of `text`, one after the other, separated by blanks."""
    values, at = [], 0
    while True:
        while at < len(text) and text[at] in " \t":
            at += 1
        if at == len(text):
            return values
        try:
            value, at = _decoder.raw_decode(text, at)
        except json.JSONDecodeError as error:
            raise ScenarioError(f"{where}: not a JSON value at column {at + 1}: {error.msg}")
        values.append(expand(value, where))


def _expectations(text, where):
    expect, at = [], 0
    while True:
        while at < len(text) and text[at] in " \t":
            at += 1
        if at == len(text):
            return expect
        match = _FIELD.match(text, at)
        if not match:
            raise ScenarioError(f"{where}: expected FIELD=VALUE at column {at + 1}")
        path = match.group(1)
        top = path.split(".")[0]
        if top not in STATE_FIELDS and top not in DERIVED_FIELDS and path != "key":
            raise ScenarioError(f"{where}: no state field is named {top!r}")
        try:
            value, at = _decoder.raw_decode(text, match.end())
        except json.JSONDecodeError as error:
            raise ScenarioError(f"{where}: the value of {path} is no JSON value: {error.msg}")
        expect.append((path, expand(value, where)))


def _split_arrow(line):
    """The line's request and its expectations, split at the first => outside a string."""
    in_string = escaped = False
    for i, c in enumerate(line):
        if in_string:
            if escaped:
                escaped = False
            elif c == "\\":
                escaped = True
            elif c == '"':
                in_string = False
        elif c == '"':
            in_string = True
        elif line.startswith("=>", i):
            return line[:i], line[i + 2:]
    return line, ""


def parse_scenarios(path):
    scenarios = []
    with open(path, encoding="utf-8") as file:
        lines = file.read().split("\n")
    for number, raw in enumerate(lines, 1):
        where = f"{os.path.basename(path)}:{number}"
        line = raw.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("=="):
            name = line[2:].strip()
            if not name:
                raise ScenarioError(f"{where}: a scenario needs a name")
            if any(s.name == name for s in scenarios):
                raise ScenarioError(f"{where}: a second scenario named {name!r}")
            scenarios.append(Scenario(name, where))
            continue
        if not scenarios:
            raise ScenarioError(f"{where}: a step before the first '== name' line")
        request, expected = _split_arrow(line)
        verb, _, rest = request.strip().partition(" ")
        if verb not in VERBS:
            raise ScenarioError(f"{where}: no verb is named {verb!r}; the verbs: {', '.join(VERBS)}")
        args = _json_values(rest, where)
        expect = _expectations(expected, where)
        if any(path == "key" for path, _ in expect) and verb not in ("keys", "hold"):
            raise ScenarioError(f"{where}: only keys and hold have a key fate")
        scenarios[-1].steps.append(Step(where, verb, args, expect))
    for scenario in scenarios:
        if not any(step.expect for step in scenario.steps):
            raise ScenarioError(f"{scenario.where}: scenario {scenario.name!r} checks nothing")
    return scenarios


def _lookup(state, path):
    """The value at a dotted path of the state; KeyError when the driver did not report it."""
    value = state
    for part in path.split("."):
        if not isinstance(value, dict) or part not in value:
            raise KeyError(path)
        value = value[part]
    return value


def _derived(state, field):
    if field == "selected":
        focus = _lookup(state, "focus")
        selection = _lookup(state, "selection")
        texts = _lookup(state, "texts")
        if focus is None or selection is None or focus not in texts:
            return None
        text = texts[focus]
        return text[selection[0]:selection[1]]
    raise KeyError(field)


def _shorten(value):
    text = json.dumps(value, ensure_ascii=False)
    return text if len(text) <= 200 else f"{text[:120]}... ({len(text)} characters)"


def _not_reportable(path, cannot):
    """The reason why the driver cannot tell this field, or None."""
    top = path.split(".")[0]
    needed = DERIVED_FIELDS.get(top, (top,))
    for field in [path, top, *needed]:
        if field in cannot:
            return f"{field}: {cannot[field]}"
    return None


class CannotDo(Exception):
    """The driver cannot carry out one request as a user of its backend could, and says why."""


class Driver:
    def __init__(self, command):
        self.stderr = tempfile.TemporaryFile()
        self.process = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.stderr)
        self.buffer = b""

    def read(self):
        end = time.monotonic() + ANSWER_DEADLINE_SECONDS
        out = self.process.stdout.fileno()
        while b"\n" not in self.buffer:
            left = end - time.monotonic()
            if left <= 0:
                raise RuntimeError(f"no answer within {ANSWER_DEADLINE_SECONDS:.0f} s")
            ready, _, _ = select.select([out], [], [], left)
            if ready:
                chunk = os.read(out, 1 << 20)
                if not chunk:
                    code = self.process.wait()
                    raise RuntimeError(f"the driver ended (exit status {code}) before answering")
                self.buffer += chunk
        line, _, self.buffer = self.buffer.partition(b"\n")
        try:
            return json.loads(line.decode("utf-8"))
        except (UnicodeDecodeError, json.JSONDecodeError) as error:
            raise RuntimeError(f"the driver wrote a line that is no JSON ({error}): {line[:200]!r}")

    def ask(self, request):
        self.process.stdin.write((json.dumps(request) + "\n").encode("utf-8"))
        self.process.stdin.flush()
        answer = self.read()
        if isinstance(answer, dict) and answer.get("ok") is False and "cannot" in answer:
            raise CannotDo(f"{json.dumps(request, ensure_ascii=False)[:200]}: {answer['cannot']}")
        if not isinstance(answer, dict) or answer.get("ok") is not True:
            error = answer.get("error") if isinstance(answer, dict) else answer
            raise RuntimeError(f"the driver refused {json.dumps(request)[:200]}: {error}")
        return answer

    def finish(self):
        """Ends the driver; returns what went wrong on the way out (a sanitizer's report ends
        the driver with a status of its own), or None."""
        try:
            if self.process.poll() is None:
                self.ask(["quit"])
        except (RuntimeError, BrokenPipeError, OSError):
            pass
        try:
            self.process.stdin.close()
        except OSError:
            pass
        try:
            status = self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            return "the driver did not end after quit"
        return f"the driver ended with exit status {status}" if status != 0 else None

    def diagnostics(self):
        self.stderr.seek(0)
        text = self.stderr.read().decode("utf-8", "replace")
        self.stderr.close()
        return text[-3000:]


def run_scenario(command, scenario, out):
    """Runs one scenario; returns "passed", "failed" or "skipped"."""
    try:
        driver = Driver(command)
    except OSError as error:
        out.write(f"FAIL  {scenario.name}\n      the driver cannot start: {error}\n")
        return "failed"
    failures, skipped = [], {}
    outcome = "passed"
    try:
        ready = driver.read()
        if not isinstance(ready, dict) or ready.get("ready") is not True:
            raise RuntimeError(f"the driver's first line is no ready line: {ready}")
        cannot = ready.get("cannot") or {}
        for step in scenario.steps:
            action = " ".join([step.verb] + [str(a) for a in step.args[:1]])
            for name in (step.verb, action):
                if name in cannot:
                    out.write(f"SKIP  {scenario.name}: the driver cannot {name}: {cannot[name]}\n")
                    return "skipped"
        for step in scenario.steps:
            answer = driver.ask(step.request())
            state = None
            for path, expected in step.expect:
                reason = _not_reportable("key_fate" if path == "key" else path, cannot)
                if reason:
                    skipped[path] = reason
                    continue
                try:
                    if path == "key":
                        actual = answer["key"]
                    else:
                        if state is None:
                            state = driver.ask(["state"])
                        top = path.split(".")[0]
                        actual = (_derived(state, top) if top in DERIVED_FIELDS
                                  else _lookup(state, path))
                except KeyError as missing:
                    failures.append(f"{step.where}: after `{step.describe()}`: the driver did not "
                                    f"report {missing.args[0]}")
                    continue
                if isinstance(expected, dict) and isinstance(actual, dict):
                    # The parts of a whole object that the driver cannot tell are left out.
                    for part in list(expected):
                        reason = _not_reportable(f"{path}.{part}", cannot)
                        if reason and part not in actual:
                            skipped[f"{path}.{part}"] = reason
                            expected = {k: v for k, v in expected.items() if k != part}
                if actual != expected:
                    failures.append(f"{step.where}: after `{step.describe()}`: {path}: expected "
                                    f"{_shorten(expected)}, got {_shorten(actual)}")
    except CannotDo as cannot_do:
        if not failures:
            outcome = "skipped"
            out.write(f"SKIP  {scenario.name}: the driver cannot do {cannot_do}\n")
    except (RuntimeError, BrokenPipeError, OSError) as error:
        failures.append(f"{scenario.where}: {error}")
    finally:
        ending = driver.finish()
        diagnostics = driver.diagnostics()
    if outcome == "skipped":
        return outcome
    if ending and not failures:
        failures.append(f"{scenario.where}: {ending}")
    if failures:
        outcome = "failed"
        out.write(f"FAIL  {scenario.name}\n")
        for failure in failures:
            out.write(f"      {failure}\n")
        if diagnostics.strip():
            out.write("      the driver wrote on stderr:\n")
            for line in diagnostics.rstrip().split("\n"):
                out.write(f"        {line}\n")
    else:
        out.write(f"ok    {scenario.name}\n")
    for path, reason in sorted(skipped.items()):
        out.write(f"      not checked: {path} ({reason})\n")
    return outcome


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--driver", required=True, help="the driver's command line")
    parser.add_argument("--scenarios", nargs="+", help="scenario files (default: all)")
    parser.add_argument("--only", help="only the scenarios whose name holds this text")
    parser.add_argument("--list", action="store_true", help="list the scenarios and end")
    options = parser.parse_args(argv)

    files = options.scenarios or sorted(
        os.path.join(HERE, "scenarios", name)
        for name in os.listdir(os.path.join(HERE, "scenarios")) if name.endswith(".txt"))
    scenarios = []
    try:
        for path in files:
            scenarios += parse_scenarios(path)
    except (ScenarioError, OSError) as error:
        print(f"run.py: {error}", file=sys.stderr)
        return 1
    if options.only:
        scenarios = [s for s in scenarios if options.only in s.name]
    if options.list:
        for scenario in scenarios:
            print(scenario.name)
        return 0
    if not scenarios:
        print("run.py: no scenario to run", file=sys.stderr)
        return 1

    command = shlex.split(options.driver)
    counts = {"passed": 0, "failed": 0, "skipped": 0}
    for scenario in scenarios:
        counts[run_scenario(command, scenario, sys.stdout)] += 1
        sys.stdout.flush()
    print(f"{counts['passed']} passed, {counts['failed']} failed, {counts['skipped']} skipped "
          f"of {len(scenarios)} scenarios")
    if counts["passed"] == 0 and counts["failed"] == 0:
        print("run.py: every scenario was skipped, nothing was checked", file=sys.stderr)
        return 1
    return 1 if counts["failed"] else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
