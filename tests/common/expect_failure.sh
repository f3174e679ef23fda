#!/usr/bin/env bash
# Passes when a command fails the ordinary way, with exit code 1 (not by a crash or a signal),
# and says why in words that contain the given text.
#   expect_failure.sh <text> <command> [arguments...]
set -u
expected="$1"
shift
output="$("$@" 2>&1)"
status=$?
if [[ $status -ne 1 ]]; then
    printf '%s\n' "$output"
    echo "expected exit code 1 from: $*; got $status" >&2
    exit 1
fi
if [[ "$output" != *"$expected"* ]]; then
    printf '%s\n' "$output"
    echo "expected the output of: $* to say: $expected" >&2
    exit 1
fi
