#!/usr/bin/env bash
# Minimize and restore under a real window manager: the window leaves the screen, and when it
# is restored the control that had the focus has it again, a button so that Return presses
# it, an edit box with its caret where it was and no new selection, so that typing inserts.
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

# The focus on Button3, reached by Tab from Edit1.
type_text 255
keys Tab Tab Tab
minimize_and_restore
keys Return
text="$(read_field "$window" $edit4_x $edit4_y)"
expect_equal "Edit4 after Return on the restored window" FF "$text"

# The focus in Edit1, with the caret after its text: a left click puts it there unselected.
click_at "$window" $edit1_end_x $edit1_y
minimize_and_restore
type_text 9
text="$(read_field "$window" $edit1_x $edit1_y)"
expect_equal "Edit1 after typing 9 into the restored window" 2559 "$text"

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
