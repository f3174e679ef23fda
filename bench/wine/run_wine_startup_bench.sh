#!/usr/bin/env bash
# The start-up benchmark under Wine: a private Xvfb, a fresh Wine prefix, the timer run in Wine's
# virtual desktop against radix.exe and the bare Win32 window, and everything stopped again.
#   run_wine_startup_bench.sh <wine_startup_timer.exe> <radix.exe> <wine_bare_window.exe> <work dir>
# RADIX_STARTUP_RUNS=<n> in the environment for another number of runs than 101 each (about a
# minute; the medians of 15 runs move by a few per cent from one run of the benchmark to the next,
# those of 201 by well under one);
# RADIX_STARTUP_LOCALE=<locale> for another system than a Western one (C.UTF-8, code page 1252).
# There the bare window's captions come out as bars, where radix asks for a face with Cyrillic
# letters and measures it; with ru_RU.UTF-8 both draw them in the window's own font.
set -euo pipefail

timer="$1" program="$2" baseline="$3" work_dir="$4"
runs="${RADIX_STARTUP_RUNS:-101}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || {
    echo "RADIX_STARTUP_RUNS must be a positive number, not '$runs'" >&2
    exit 2
}

source "$(dirname "${BASH_SOURCE[0]}")/../../tests/wine/private_wine.sh"
private_wine_environment "$work_dir" "${RADIX_STARTUP_LOCALE:-C.UTF-8}"
trap private_wine_stop EXIT
private_xvfb_start
private_wine_boot
private_wine_virtual_desktop bench 1024x768
wineserver -w
wineserver -p
# The programs are copied into the prefix, so that both start from the same kind of folder.
programs="$WINEPREFIX/drive_c/bench"
mkdir -p "$programs"
cp "$timer" "$programs/wine_startup_timer.exe"
cp "$program" "$programs/radix.exe"
cp "$baseline" "$programs/bare_window.exe"

echo "Start-up under $(wine --version) in a virtual desktop, $LC_ALL, $runs runs each:"
wine 'C:\bench\wine_startup_timer.exe' "$runs" \
    'C:\bench\radix.exe' 'C:\bench\bare_window.exe' 2>"$work_dir/timer.err" | tr -d '\r'
if [[ -s "$work_dir/timer.err" ]]; then
    cat "$work_dir/timer.err" >&2
fi
