#!/usr/bin/env bash
# Runs the start-up timer on radix and the bare window, alternating, in a private Xvfb with
# openbox (the black-box tests' session), and prints the report.
#   run_startup_bench.sh <startup_timer> <radix> <bare window> <work dir>
timer="$1" radix="$2" bare="$3"
source "$(dirname "$0")/../../tests/blackbox/x_session.sh" "$4"

# Points of the finished window, in client coordinates, with the colours the classic style
# gives them: the insides of Edit2 and Edit4 (white) and the window's background between
# Edit3 and Edit4.
probes=(--probe 300,26,ffffff --probe 300,138,ffffff --probe 300,100,d4d0c8)

session_start
"$timer" --runs "${RADIX_STARTUP_RUNS:-101}" --warmup 2 --baseline bare "${probes[@]}" \
    radix="$radix" bare="$bare"
