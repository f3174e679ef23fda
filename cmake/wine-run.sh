#!/usr/bin/env bash
# Runs a cross-built Windows program under Wine, in a Wine prefix made for this one run and
# removed afterwards, so that no run depends on what another left behind. The program's exit
# code is the script's. Wine's own messages stay quiet unless WINEDEBUG says otherwise.
#   cmake/wine-run.sh program.exe [arguments...]
set -uo pipefail

prefix="$(mktemp -d "${TMPDIR:-/tmp}/radix-wine.XXXXXX")"
export WINEPREFIX="$prefix"
export WINEDLLOVERRIDES="mscoree,mshtml="
export WINEDEBUG="${WINEDEBUG:--all}"
cleanup() {
    wineserver -k >/dev/null 2>&1
    wineserver -w >/dev/null 2>&1
    rm -rf "$prefix"
}
trap cleanup EXIT

wine "$@"
