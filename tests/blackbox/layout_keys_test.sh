#!/usr/bin/env bash
# Alt with any key that types a character types nothing, on a Russian layout with AltGr on the
# right Alt key: a Cyrillic letter, digits, punctuation, a shifted symbol, a keypad digit. The
# same keys without Alt do type, and AltGr is not Alt: AltGr+8 types the layout's ruble sign.
#   layout_keys_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

open_main_window "$program"
# The keypad's digits need Num Lock, which a new server has off.
xdotool key Num_Lock

# Each row: the layout, the keys (xdotool's names, only keys the layout has: for another key
# xdotool would change the mapping for a moment, and the program could read the key by either
# mapping), then what they type into Edit1 ('' for nothing).
rows=(
    "ru Cyrillic_ve в"
    "ru alt+Cyrillic_ve ''"
    "ru alt+1 ''"
    "ru alt+5 ''"
    "ru alt+minus ''"
    "us alt+dollar ''"
    "us dollar $"
    "ru alt+KP_5 ''"
    "ru KP_5 5"
    "ru ISO_Level3_Shift+8 ₽"
)
for row in "${rows[@]}"; do
    read -r layout pressed typed <<<"$row"
    [[ "$typed" == "''" ]] && typed=""
    # AltGr on the right Alt key; the box is read back on the US layout.
    setxkbmap -layout "$layout" -option lvl3:ralt_switch
    # A known start that the box can be read back with: "0" alone, selected by nothing.
    click_at "$window" $edit1_x $edit1_y
    keys End shift+Home 0
    keys "$pressed"
    setxkbmap -layout us -option
    text="$(read_field "$window" $edit1_x $edit1_y)"
    expect_equal "Edit1 after 0 and $pressed ($layout)" "0$typed" "$text"
done

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
