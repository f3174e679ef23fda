#!/usr/bin/env bash
# Minimize and restore under a real window manager: the window leaves the screen, and restored
# it is back at its place, active. Where the focus is after the restore is a shared scenario
# (tests/conformance/, conformance_x11_window_state).
#   minimize_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

open_main_window "$program"
read -r left right top bottom <<<"$(frame_extents "$window")"
designed_client="$((form_left + left)) $((form_top + top)) $client_width $client_height"

is_minimized()
{
    [[ "$(window_states "$window")" == *_NET_WM_STATE_HIDDEN* ]] &&
        xwininfo -id "$window" | grep -q 'Map State: IsUnMapped'
}

minimize_and_restore()
{
    xdotool windowminimize "$window"
    wait_until "the window is minimized" is_minimized
    log "ok - the window is minimized and unmapped"
    # Activating a minimized window restores it, as a click on its taskbar entry does.
    wmctrl -i -a "$window"
    wait_until "the window is shown and active again" window_managed "$window"
    wait_until "the window is back at its place" client_geometry_is "$window" "$designed_client"
    log "ok - restored at '$designed_client', active"
}

minimize_and_restore

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
