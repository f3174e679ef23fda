#!/usr/bin/env bash
# One run of the Wine black-box tests: a private Xvfb (with openbox in Wine's default mode), a
# fresh Wine prefix for this run only, the driver running the chosen scenarios against radix.exe
# inside it, and everything stopped again by the EXIT trap, whichever way the run ends.
#
#   wine_session.sh desktop|x11[:ppi[:locale]] <wine_driver.exe> <radix.exe>
#       <radix_broken_form.exe> <work dir>
#       [scenario...]
#
# desktop: Wine's virtual desktop (private_wine_virtual_desktop radix 1024x768), whose window
#          manager is Wine's own and behaves as Windows' does.
# x11:     Wine's default mode, every window an X11 window managed by openbox.
# :ppi     the screen's pixels per inch as the prefix tells programs (96 when not given).
# :locale  the locale Wine runs in, which gives the system's code page: C.UTF-8 (a Western
#          Windows, 1252) when not given, ru_RU.UTF-8 for a Russian one (1251).
# The driver's report is printed and kept in <work dir>/driver.log; on a failure, a picture of
# the screen is kept in <work dir>/failure.xwd.
set -euo pipefail

IFS=: read -r mode pixels_per_inch locale <<<"$1"
pixels_per_inch="${pixels_per_inch:-96}" locale="${locale:-C.UTF-8}"
driver="$2" program="$3" broken_program="$4" work_dir="$5"
shift 5
session_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
case "$mode" in
desktop | x11) ;;
*)
    echo "usage: $0 desktop|x11[:ppi[:locale]] driver.exe radix.exe radix_broken_form.exe" \
        "work-dir [scenario...]" >&2
    exit 2
    ;;
esac
for file in "$driver" "$program" "$broken_program"; do
    [[ -f "$file" ]] || {
        echo "FAIL: $file does not exist" >&2
        exit 1
    }
done

# --- The X server, and the window manager of the default mode ----------------------------
source "$session_dir/private_wine.sh"
private_wine_session "$mode" "$work_dir" "$locale"

# --- The Wine prefix of this run ---------------------------------------------------------
started=$SECONDS
private_wine_boot
private_wine_pixels_per_inch "$pixels_per_inch"
if [[ "$mode" == desktop ]]; then
    private_wine_virtual_desktop radix 1024x768
fi
wineserver -w
echo "session: display $DISPLAY, mode $mode at $pixels_per_inch ppi in $locale, prefix made in" \
    "$((SECONDS - started)) s"

# The prefix's server stays up for the whole run, so that each program starts quickly.
wineserver -p
windows_path() { winepath -w "$1" 2>/dev/null; }
arguments=(--program "$(windows_path "$program")" --broken-program "$(windows_path "$broken_program")")
if [[ "$mode" == x11 ]]; then
    arguments+=(--x11)
fi
arguments+=("$@")

# --- The driver ----------------------------------------------------------------------------
log="$work_dir/driver.log"
status=0
timeout 240 wine "$(windows_path "$driver")" "${arguments[@]}" >"$log" \
    2>"$work_dir/driver.err" || status=$?
cat "$log"
verdict="$(grep -a '^RESULT: ' "$log" | tail -n 1 || true)"
passed=false
if [[ "$verdict" == "RESULT: pass"* && "$status" -eq 0 ]]; then
    passed=true
fi
if [[ -z "$verdict" ]]; then
    echo "FAIL: the driver gave no result (exit status $status); its errors:" >&2
    cat "$work_dir/driver.err" >&2
fi

# --- The taskbar, as an X11 panel sees it --------------------------------------------------
# Only Wine's default mode has one: each Win32 window is an X11 window of the window manager's
# client list, which a panel shows unless the window is marked to skip the taskbar.
if [[ "$mode" == x11 ]]; then
    mkdir -p "$WINEPREFIX/drive_c/taskbar"
    cp "$program" "$WINEPREFIX/drive_c/taskbar/radix.exe"
    wine 'C:\taskbar\radix.exe' >"$work_dir/taskbar-program.log" 2>&1 &
    check=(python3 "$session_dir/taskbar_entries.py" radix.exe radix "Перевод чисел"
        "$session_dir/../../resources/icons/radix.ico")
    end=$((SECONDS + 30))
    until "${check[@]}" >"$work_dir/taskbar.log" 2>&1 || ((SECONDS >= end)); do
        sleep 0.5
    done
    cat "$work_dir/taskbar.log"
    grep -q '^FAIL' "$work_dir/taskbar.log" && passed=false
fi

if [[ "$passed" == true ]]; then
    exit 0
fi
xwd -root -silent >"$work_dir/failure.xwd" 2>/dev/null || true
exit 1
