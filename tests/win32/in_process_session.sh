#!/usr/bin/env bash
# One run of the Win32 backend's in-process tests under Wine: a private Xvfb (with openbox in
# Wine's default mode), a fresh Wine prefix for this run only (tests/wine/private_wine.sh), the
# command, and everything stopped again by the EXIT trap, whichever way the run ends.
#
#   in_process_session.sh desktop|x11[:ppi[:locale]] <work dir> <command> [arguments...]
#
# desktop: Wine's virtual desktop, whose window manager is Wine's own and behaves as Windows'
#          does (private_wine_virtual_desktop).
# x11:     Wine's default mode, every window an X11 window managed by openbox.
# :ppi     the screen's pixels per inch as the prefix tells programs (96 when not given).
# :locale  the locale Wine runs in, which gives the system's code page (C.UTF-8 when not given).
# A command that is a Windows program (.exe) runs under wine; any other (the conformance runner,
# which starts a driver under wine itself) runs in the session's environment as it is. The exit
# code is the command's; its output is printed as it comes.
set -euo pipefail

IFS=: read -r mode pixels_per_inch locale <<<"$1"
work_dir="$2" command="$3"
shift 3
case "$mode" in
desktop | x11) ;;
*)
    echo "usage: $0 desktop|x11[:ppi[:locale]] work-dir command [arguments...]" >&2
    exit 2
    ;;
esac
[[ "$command" != *.exe || -f "$command" ]] || {
    echo "FAIL: $command does not exist" >&2
    exit 1
}

source "$(dirname "${BASH_SOURCE[0]}")/../wine/private_wine.sh"
private_wine_session "$mode" "$work_dir" "$locale"
private_wine_boot
private_wine_pixels_per_inch "${pixels_per_inch:-96}"
if [[ "$mode" == desktop ]]; then
    private_wine_virtual_desktop radix 1024x768
fi
wineserver -w

status=0
if [[ "$command" == *.exe ]]; then
    timeout 240 wine "$(winepath -w "$command" 2>/dev/null)" "$@" || status=$?
else
    timeout 240 "$command" "$@" || status=$?
fi
if ((status != 0)); then
    xwd -root -silent >"$work_dir/failure.xwd" 2>/dev/null || true
fi
exit "$status"
