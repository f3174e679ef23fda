#!/usr/bin/env bash
# Input no user should type, pasted into the real window: every byte of it reaches the error
# box, which says it all and ends in "is not a valid integer value.", read back by selecting
# the box's whole text and copying it. A NUL, a carriage return, markup, format directives, and
# a million digits: that box comes up (no time is asserted, see bench/ for speed), holds the
# whole text, and the main window is still drawn while it is up; afterwards it converts as before.
#   hostile_input_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

# Each row: a name, then the input as printf's format gives it ("million" is made below).
rows=(
    'nul 1\0 2'
    'carriage-return 12\r34'
    'markup <b>1</b>&amp;<br>'
    'format %%s%%n%%d'
    'million -'
)

# Copies the box's whole text into a file: a click into the text, Ctrl+A, Ctrl+C. The text
# may hold a NUL, which a shell variable cannot, so the clipboard goes through files.
clipboard_differs_from()
{
    xclip -o -selection clipboard >"$work_dir/copied" 2>/dev/null && ! cmp -s "$work_dir/copied" "$1"
}

copy_box_text()
{
    local box="$1" width
    printf 'radix-blackbox-marker-%s' "$$" >"$work_dir/marker"
    xclip -i -selection clipboard "$work_dir/marker"
    wait_until "the clipboard holds the marker" clipboard_is clipboard "$(cat "$work_dir/marker")"
    read -r _ _ width _ <<<"$(client_geometry "$box")"
    click_at "$box" $((width * 3 / 5)) 20
    keys ctrl+a ctrl+c
    wait_until "the box's text is copied" clipboard_differs_from "$work_dir/marker"
}

open_main_window "$program"
for row in "${rows[@]}"; do
    name="${row%% *}" format="${row#* }"
    if [[ "$name" == million ]]; then
        python3 -c 'import sys; sys.stdout.write("7" * 1000000)' >"$work_dir/input"
    else
        # shellcheck disable=SC2059 # the row is the format
        printf "$format" >"$work_dir/input"
    fi
    { printf "'"; cat "$work_dir/input"; printf "' is not a valid integer value."; } \
        >"$work_dir/expected-$name"

    xclip -i -selection clipboard "$work_dir/input"
    click_at "$window" $edit1_x $edit1_y
    keys ctrl+a ctrl+v
    click_at "$window" $button1_x $button1_y
    box="$(wait_for_window radix)"
    if [[ "$name" == million ]]; then
        screenshot "million" >/dev/null
        # Out of the way, below the main window, which must then show itself as drawn.
        xdotool windowmove "$box" 0 $((form_top + client_height + 60))
        wait_until "the main window is drawn beside the box" window_shown_as_drawn "$window"
        log "ok - the main window is drawn while the box is up"
    fi
    copy_box_text "$box"
    cmp "$work_dir/expected-$name" "$work_dir/copied" ||
        fail "the box's text for $name differs from the input's refusal (see $work_dir)"
    log "ok - $name: the box holds all $(wc -c <"$work_dir/copied") bytes of the refusal"
    keys Return
    wait_until "the error box is closed" window_gone radix
    wait_until "the main window is active again" window_managed "$window"
done

click_at "$window" $edit1_x $edit1_y
keys ctrl+a
type_text 5
click_at "$window" $button1_x $button1_y
text="$(read_field "$window" $edit2_x $edit2_y)"
expect_equal "Edit2 after 5 and Button1, once the boxes are done" 101 "$text"

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
