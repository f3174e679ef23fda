#!/usr/bin/env bash
# The keyboard under a real window manager: Tab moves from Edit1 to Button1 and Return presses
# it, and so on along the tab order; Return in an edit box and Escape anywhere press nothing,
# and Escape leaves the window open.
#   keys_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

open_main_window "$program"

# Edit1 has the focus at the start, so typing goes there.
type_text 255
keys Tab Return Tab Return
text="$(read_field "$window" $edit2_x $edit2_y)"
expect_equal "Edit2 after 255, Tab, Return" 11111111 "$text"
text="$(read_field "$window" $edit3_x $edit3_y)"
expect_equal "Edit3 after another Tab, Return" 377 "$text"

# A new number in Edit1, and keys that must press nothing: Return and Escape in Edit1, Escape
# on Button1 and on Button2. Shift+Tab from Edit3 (where reading left the focus) walks back
# through Edit2, Button3, Button2 and Button1 to Edit1, selecting its text.
keys shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab
type_text 7
keys Return Escape Tab Escape Tab Escape
text="$(read_field "$window" $edit1_x $edit1_y)"
expect_equal "Edit1, where 7 was typed before Return and Escape" 7 "$text"
text="$(read_field "$window" $edit2_x $edit2_y)"
expect_equal "Edit2 after those keys" 11111111 "$text"
text="$(read_field "$window" $edit3_x $edit3_y)"
expect_equal "Edit3 after those keys" 377 "$text"
program_running || fail "the program ended after Escape"
window_managed "$window" || fail "the main window is no longer shown and active after Escape"
log "ok - after Escape the window is still shown and active"

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
