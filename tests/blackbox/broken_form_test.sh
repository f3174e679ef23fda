#!/usr/bin/env bash
# A form description that cannot be read: the last-resort "Application Error" box comes up
# naming the exception and the module, no main window is ever shown, and once the box is
# closed the process ends with exit code 1.
#   broken_form_test.sh <program built with a broken form description> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"
module="$(basename "$program")"

session_start
program_start "$program"
box="$(wait_for_window "Application Error")"
log "ok - a box titled 'Application Error' appeared"
wait_until "the box is shown as the program drew it" window_shown_as_drawn "$box"
log "ok - the box is shown as drawn"

windows="$(xdotool search --all --onlyvisible --pid "$program_pid" 2>/dev/null || true)"
expect_equal "the program's visible windows" "$box" "$windows"

read -r _ _ box_width _ <<<"$(client_geometry "$box")"
first_line="$(read_box_paragraph "$box" $((box_width * 3 / 5)) 24)"
log "the box says: $first_line"
[[ "$first_line" =~ ^Exception\ [A-Za-z]+\ in\ module\ $module\ at\ [0-9A-Fa-fx]+\.$ ]] ||
    fail "the box's first line does not name the exception class and the module $module"
log "ok - the first line names the exception and the module"
# The second line is the reader's own message, naming the line of the misspelt property.
second_line="$(read_box_paragraph "$box" $((box_width * 3 / 5)) 40)"
log "the box says: $second_line"
[[ "$second_line" =~ ^Line\ 39:\ .*Captoin.*\.$ ]] ||
    fail "the second line does not name line 39 and the property Captoin, ending in a full stop"
log "ok - the second line names the line and the property"
screenshot "application-error" >/dev/null

keys Return
program_wait_exit
expect_equal "exit code after the box is closed" 1 "$program_status"
