#!/usr/bin/env bash
# The error box is not only there but seen: at its place on the screen stands what the program
# drew into it (its message and its OK button), not an empty or stale area.
#   error_box_shown_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

open_main_window "$program"
wait_until "the main window is shown as the program drew it" window_shown_as_drawn "$window"
log "ok - the main window is shown as drawn"

type_text abc
click_at "$window" $button1_x $button1_y
box="$(wait_for_window radix)"
poll_until window_shown_as_drawn "$box" || {
    screenshot "error-box-as-shown" >/dev/null
    fail "the error box's client area on the screen differs from what the program drew into" \
        "it ($REPLY_TEXT); see error-box-as-shown.xwd and window-contents.xwd"
}
log "ok - the error box is shown as drawn"
keys Return
wait_until "the error box is closed" window_gone radix

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
