#!/usr/bin/env bash
# Text that is no integer: the error box comes up captioned with the application title and
# naming the text, Return closes it, the pressed button has the focus again (so Return brings
# the box back), and the output field keeps what it showed.
#   error_box_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

error_caption="radix"

# Waits for the error box, checks its message, and closes it with Return.
expect_error_box_closed_by_return()
{
    local typed="$1" box message
    box="$(wait_for_window "$error_caption")"
    log "ok - an error box titled '$error_caption' appeared"
    read -r _ _ box_width _ <<<"$(client_geometry "$box")"
    # The message's first line, a little right of the icon.
    message="$(read_box_paragraph "$box" $((box_width * 3 / 5)) 24)"
    expect_equal "the box's message" "'$typed' is not a valid integer value." "$message"
    # A picture of the first box to look at, taken now that its text has been read from it.
    [[ -e "$work_dir/error-box.xwd" ]] || screenshot "error-box" >/dev/null
    keys Return
    wait_until "the error box is closed" window_gone "$error_caption"
    wait_until "the main window is active again" window_managed "$window"
    log "ok - Return closed the box, the main window is active"
}

open_main_window "$program"

# Something in Edit2 that a refused conversion must leave alone.
type_text 255
click_at "$window" $button1_x $button1_y
text="$(read_field "$window" $edit2_x $edit2_y)"
expect_equal "Edit2 before the refused text" 11111111 "$text"

click_at "$window" $edit1_x $edit1_y
keys ctrl+a
type_text abc
click_at "$window" $button1_x $button1_y
expect_error_box_closed_by_return abc
# The focus is back on Button1, so Return presses it again and brings the box again.
keys Return
expect_error_box_closed_by_return abc
text="$(read_field "$window" $edit2_x $edit2_y)"
expect_equal "Edit2 after two refused conversions" 11111111 "$text"

# Which button has the focus after the box: from Button1, Shift+Tab goes to Edit1 and selects
# its text, so 7 replaces it, and Tab and Return convert 7. From anywhere else the keys would
# land elsewhere and Edit2 would keep its old digits.
click_at "$window" $button1_x $button1_y
expect_error_box_closed_by_return abc
keys shift+Tab
type_text 7
keys Tab Return
text="$(read_field "$window" $edit2_x $edit2_y)"
expect_equal "Edit2 after Shift+Tab, 7, Tab, Return behind the box" 111 "$text"

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
