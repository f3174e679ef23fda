# What the black-box tests know of the window's layout: its caption, its designed place and
# size, and a point inside each control, in client coordinates. Sourced by the tests.
#
# Every value comes from the one table of the designed layout, tests/common/designed_layout.h,
# which the tests of every backend read: here its lines are read as text.

designed_layout="$(dirname "${BASH_SOURCE[0]}")/../common/designed_layout.h"

# The value of `inline constexpr <type> <name> = <value>;` in the table.
designed_value()
{
    local value
    value="$(sed -n "s/^inline constexpr [a-z* ]*$1 = \"\{0,1\}\([^\";]*\)\"\{0,1\};$/\1/p" \
        "$designed_layout")"
    [[ -n "$value" ]] || {
        echo "FAIL: $designed_layout has no $1" >&2
        exit 1
    }
    printf '%s' "$value"
}

main_caption="$(designed_value kCaption)"

# The frame's top-left corner on the screen, and the client area's size.
form_left="$(designed_value kLeft)"
form_top="$(designed_value kTop)"
client_width="$(designed_value kClientWidth)"
client_height="$(designed_value kClientHeight)"

# Each control's row of the table, {"Edit1", true, {8, 72, 121, 21}, 0, "1"}, gives its place and
# size (edit1_left, edit1_top, edit1_width, edit1_height) and a point in its middle (edit1_x,
# edit1_y).
while read -r name left top width height; do
    lower="${name,,}"
    printf -v "${lower}_left" '%s' "$left"
    printf -v "${lower}_top" '%s' "$top"
    printf -v "${lower}_width" '%s' "$width"
    printf -v "${lower}_height" '%s' "$height"
    printf -v "${lower}_x" '%s' "$((left + width / 2))"
    printf -v "${lower}_y" '%s' "$((top + height / 2))"
done < <(sed -n 's/^ *{"\([A-Za-z0-9]*\)", [a-z]*, {\([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)}.*/\1 \2 \3 \4 \5/p' \
    "$designed_layout")
[[ -n "${edit4_x:-}" ]] || {
    echo "FAIL: $designed_layout lists no controls that could be read" >&2
    exit 1
}

# Where Edit1's text ends when it holds a few digits: a click there puts the caret after them.
edit1_end_x=120

# Starts the session and the program under test, and waits for the main window; sets $window.
open_main_window()
{
    session_start
    program_start "$1"
    window="$(wait_for_window "$main_caption")"
}
