#!/usr/bin/env bash
# The start-up benchmark under Wine: a private Xvfb, a fresh Wine prefix, the timer run in Wine's
# virtual desktop against radix.exe and the bare Win32 window, and everything stopped again.
#   run_wine_startup_bench.sh <wine_startup_timer.exe> <radix.exe> <wine_bare_window.exe> <work dir>
# RADIX_STARTUP_RUNS=<n> in the environment for another number of runs than 15 each.
set -euo pipefail

timer="$1" program="$2" baseline="$3" work_dir="$4"
runs="${RADIX_STARTUP_RUNS:-15}"
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || {
    echo "RADIX_STARTUP_RUNS must be a positive number, not '$runs'" >&2
    exit 2
}

rm -rf "$work_dir"
mkdir -p "$work_dir"
work_dir="$(cd "$work_dir" && pwd)"
export WINEPREFIX="$work_dir/prefix"
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG="${WINEDEBUG:--all}"
export XDG_CONFIG_HOME="$work_dir/config" XDG_CACHE_HOME="$work_dir/cache"
export XDG_DATA_HOME="$work_dir/data" XDG_RUNTIME_DIR="$work_dir/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY

xvfb_pid="" wine_started=false
stop()
{
    if [[ "$wine_started" == true ]]; then
        wineserver -k >/dev/null 2>&1 || true
        wineserver -w >/dev/null 2>&1 || true
    fi
    if [[ -n "$xvfb_pid" ]]; then
        kill "$xvfb_pid" 2>/dev/null || true
        wait "$xvfb_pid" 2>/dev/null || true
    fi
    rm -rf "$WINEPREFIX"
}
trap stop EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -dpi 96 -nolisten tcp -noreset \
    3>"$work_dir/display" >"$work_dir/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 300); do
    [[ -s "$work_dir/display" ]] && break
    sleep 0.1
done
[[ -s "$work_dir/display" ]] || {
    echo "Xvfb did not start" >&2
    exit 1
}
export DISPLAY=":$(cat "$work_dir/display")"

wine_started=true
wineboot -i >"$work_dir/wineboot.log" 2>&1
wineserver -w
wineserver -p
# The programs are copied into the prefix, so that both start from the same kind of folder.
programs="$WINEPREFIX/drive_c/bench"
mkdir -p "$programs"
cp "$timer" "$programs/wine_startup_timer.exe"
cp "$program" "$programs/radix.exe"
cp "$baseline" "$programs/bare_window.exe"

echo "Start-up under $(wine --version) in a virtual desktop, $runs runs each:"
wine explorer /desktop=bench,1024x768 'C:\bench\wine_startup_timer.exe' "$runs" \
    'C:\bench\radix.exe' 'C:\bench\bare_window.exe' 2>"$work_dir/timer.err" | tr -d '\r'
if [[ -s "$work_dir/timer.err" ]]; then
    cat "$work_dir/timer.err" >&2
fi
