#!/usr/bin/env bash
# What a screen reader is told over AT-SPI, as Orca would ask it: the main window is a frame
# named by its caption that cannot be resized; each edit box has a name that says what it
# holds; the error box is a modal alert whose message is a label holding the whole text.
# Runs on a D-Bus session bus of its own, with accessibility switched on as a screen reader
# switches it on (org.a11y.Status.IsEnabled).
#   screen_reader_test.sh <radix executable> <work dir>
if [[ -z "${RADIX_PRIVATE_SESSION_BUS:-}" ]]; then
    RADIX_PRIVATE_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

session_accessibility_on

# The program's accessible objects, one a line: depth, role, name, states, text (tabs between).
tree() { /usr/bin/python3 "$session_dir/atspi_tree.py" radix; }
# Succeeds once the tree holds an object at depth $1 with role $2 and name $3.
tree_has() { tree | awk -F'\t' -v d="$1" -v r="$2" -v n="$3" '$1 == d && $2 == r && $3 == n { found = 1 } END { exit !found }'; }
# The field $4 (4 states, 5 text) of that object.
field_of() { tree | awk -F'\t' -v d="$1" -v r="$2" -v n="$3" -v f="$4" '$1 == d && $2 == r && $3 == n { print $f; exit }'; }

open_main_window "$program"
wait_until "the main window is told of as a frame" tree_has 1 frame "$main_caption"
states="$(field_of 1 frame "$main_caption" 4)"
log "the frame's states: $states"
[[ ",$states," != *,resizable,* ]] || fail "the main window is told of as resizable"
log "ok - the main window is a frame, named '$main_caption', not resizable"

# Each row: the edit box's name, then what it shows.
edits=(
    "$main_caption|1"
    "Двоичная|"
    "Восьмеричная|"
    "Шестнадцатиричная|"
)
named="$(tree | awk -F'\t' '$1 == 2 && $2 == "text" { print $3 "|" $5 }')"
expect_equal "the edit boxes, by name and text" "$(printf '%s\n' "${edits[@]}")" "$named"

type_text abc
click_at "$window" $button1_x $button1_y
wait_for_window radix >/dev/null
wait_until "the error box is told of as an alert" tree_has 1 alert radix
[[ ",$(field_of 1 alert radix 4)," == *,modal,* ]] || fail "the alert is not modal"
message="'abc' is not a valid integer value."
wait_until "the alert holds its message as a label" tree_has 2 label "$message"
expect_equal "the label's text" "$message" "$(field_of 2 label "$message" 5)"
log "ok - the error box is a modal alert with its message as a label"

keys Return
wait_until "the error box is closed" window_gone radix
keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
