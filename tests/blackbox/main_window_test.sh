#!/usr/bin/env bash
# The program as a user meets it: its window comes up with its caption and class, typed
# numbers convert on a click of each button, and closing the window by the window manager's
# Alt+F4 ends the process with exit code 0.
#   main_window_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

open_main_window "$program"
log "ok - the main window appeared, titled '$main_caption'"

wm_class="$(xprop -id "$window" -notype WM_CLASS | sed -n 's/^WM_CLASS = //p')"
expect_equal "WM_CLASS" '"radix", "radix"' "$wm_class"

# The focus starts in Edit1 with its "1" selected, so the first number typed replaces it.
# Each row: the typed text, then what Button1, Button2 and Button3 write.
conversions=(
    "255 11111111 377 FF"
    "2147483647 1111111111111111111111111111111 17777777777 7FFFFFFF"
)
first=1
for row in "${conversions[@]}"; do
    read -r typed binary octal hexadecimal <<<"$row"
    if ((first)); then
        first=0
    else
        click_at "$window" $edit1_x $edit1_y
        keys ctrl+a
    fi
    type_text "$typed"
    click_at "$window" $button1_x $button1_y
    click_at "$window" $button2_x $button2_y
    click_at "$window" $button3_x $button3_y
    text="$(read_field "$window" $edit2_x $edit2_y)"
    expect_equal "Edit2 after Button1 on $typed" "$binary" "$text"
    text="$(read_field "$window" $edit3_x $edit3_y)"
    expect_equal "Edit3 after Button2 on $typed" "$octal" "$text"
    text="$(read_field "$window" $edit4_x $edit4_y)"
    expect_equal "Edit4 after Button3 on $typed" "$hexadecimal" "$text"
    text="$(read_field "$window" $edit1_x $edit1_y)"
    expect_equal "Edit1 keeps what was typed" "$typed" "$text"
done

# A real close request from the window manager.
keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
