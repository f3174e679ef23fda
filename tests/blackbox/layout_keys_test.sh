#!/usr/bin/env bash
# Alt with any key that types a character types nothing, on a Russian layout with AltGr on the
# right Alt key: a Cyrillic letter, digits, punctuation, a shifted symbol, a keypad digit. The
# same keys without Alt do type, and AltGr is not Alt: AltGr+8 types the layout's ruble sign.
#   layout_keys_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

# Each layout is set before the program starts, and stays while it runs: a keymap changed under a
# running program reaches it by an event of its own, and keys sent before that came would be read
# by the old map (a Latin letter for a Cyrillic one, a Shift lost in the middle of a chord). For
# the same reason only keys that every layout here has are sent, to read the field back too:
# xdotool changes the keymap for a moment to send a key the layout lacks (the C of Ctrl+C).

# Home, Shift+End and Ctrl+Insert (the other Copy) copy the whole text of Edit1.
read_edit1()
{
    local marker="radix-blackbox-marker-$$-$((read_counter++))"
    mark_selection clipboard "$marker"
    click_at "$window" $edit1_x $edit1_y
    keys Home shift+End ctrl+Insert
    wait_until "Edit1 is copied" selection_replaced clipboard "$marker"
    printf '%s' "$REPLY_TEXT"
}

# Each row: the keys (xdotool's names, only keys the layout has), then what they type into
# Edit1 ('' for nothing).
ru_rows=(
    "Cyrillic_ve в"
    "alt+Cyrillic_ve ''"
    "alt+1 ''"
    "alt+5 ''"
    "alt+minus ''"
    "alt+KP_5 ''"
    "KP_5 5"
    "ISO_Level3_Shift+8 ₽"
)
us_rows=(
    "alt+dollar ''"
    "dollar $"
)
for layout in ru us; do
    session_start
    # AltGr on the right Alt key.
    setxkbmap -layout "$layout" -option lvl3:ralt_switch
    # The keypad's digits need Num Lock, which a new server has off.
    xdotool key Num_Lock
    program_start "$program"
    window="$(wait_for_window "$main_caption")"
    rows_name="${layout}_rows[@]"
    for row in "${!rows_name}"; do
        read -r pressed typed <<<"$row"
        [[ "$typed" == "''" ]] && typed=""
        # A known start: "0" alone, selected by nothing.
        click_at "$window" $edit1_x $edit1_y
        keys End shift+Home 0
        keys "$pressed"
        expect_equal "Edit1 after 0 and $pressed ($layout)" "0$typed" "$(read_edit1)"
    done
    keys alt+F4
    program_wait_exit
    expect_equal "exit code after Alt+F4 ($layout)" 0 "$program_status"
    session_stop
done
