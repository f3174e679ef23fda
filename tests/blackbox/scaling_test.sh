#!/usr/bin/env bash
# The window at the screen's resolution, as the screen shows it. At 96 pixels per inch the
# designed layout stands; at 120 the font is the next strike up, whose "0" is 16 pixels high,
# and the client area and every control grow by 16/13, each edit box to its font's height plus
# 8, while the frame stays at its designed place; every caption stays whole inside its button.
# The controls are found in a screenshot: an edit box by its white inside, a button by its face.
#   scaling_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

# Each row: pixels per inch; the client area's width and height; then "left top width height"
# in client coordinates of Edit1, Button1, Button2, Button3, Edit2, Edit3 and Edit4. At 96 the
# designed layout, at 120 the designed one scaled by 16/13, worked out by hand; the edit boxes are
# 13 + 8 and 16 + 8 pixels high.
controls=(Edit1 Button1 Button2 Button3 Edit2 Edit3 Edit4)
designed="96 $client_width $client_height"
for control in "${controls[@]}"; do
    lower="${control,,}"
    left="${lower}_left" top="${lower}_top" width="${lower}_width" height="${lower}_height"
    designed+="   ${!left} ${!top} ${!width} ${!height}"
done
layouts=(
    "$designed"
    "120 497 207   10 89 149 24   167 10 139 50   167 79 139 50   167 148 139 50
        315 20 169 24   315 89 169 24   315 158 169 24"
)

window_background=d4d0c8 # the button face, too
edit_background=ffffff
caption_colour=000000

# The style's bevels: an edit box's white inside starts 2 pixels in on every side; a button's
# face starts 1 pixel in at the top and left, after its white line, and ends 3 pixels before
# its right and bottom edges, before a grey and a black line.
edit_extent()
{
    local picture="$1" x="$2" y="$3" left right top bottom
    # Along the row just below the top bevel, above the text and its selection, and down a
    # column at the right end, clear of the text.
    read -r left right _ _ <<<"$(image_tool run "$picture" "$x" "$((y + 2))" $edit_background)" ||
        fail "no edit box at $x,$((y + 2))"
    read -r _ _ top bottom <<<"$(image_tool run "$picture" "$x" "$((y + 4))" $edit_background)" ||
        fail "no edit box at $x,$((y + 4))"
    printf '%s %s %s %s' $((left - 2)) $((top - 2)) $((right - left + 5)) $((bottom - top + 5))
}

button_extent()
{
    local picture="$1" x="$2" y="$3" left right top bottom
    # Along the row just below the top bevel's white line and down the column just right of
    # the left one: clear of the caption either way.
    read -r left right _ _ <<<"$(image_tool run "$picture" "$((x + 1))" "$((y + 2))" \
        $window_background)" || fail "no button face at $((x + 1)),$((y + 2))"
    read -r _ _ top bottom <<<"$(image_tool run "$picture" "$((x + 1))" "$((y + 2))" \
        $window_background)" || fail "no button face at $((x + 1)),$((y + 2))"
    printf '%s %s %s %s' $((left - 1)) $((top - 1)) $((right - left + 4)) $((bottom - top + 4))
}

for row in "${layouts[@]}"; do
    read -r ppi width height rest <<<"$(tr -s ' \n' '  ' <<<"$row")"
    read -r -a rects <<<"$rest"
    session_start "$ppi"
    program_start "$program"
    window="$(wait_for_window "$main_caption")"
    read -r client_x client_y _ _ <<<"$(client_geometry "$window")"
    expect_equal "client size at $ppi ppi" "$width $height" \
        "$(client_geometry "$window" | cut -d' ' -f3-)"
    expect_equal "frame's top left at $ppi ppi" "$form_left $form_top" \
        "$(frame_geometry "$window" | cut -d' ' -f1-2)"

    wait_until "the window is shown as drawn" window_shown_as_drawn "$window"
    picture="$(settled_screenshot "window-$ppi" "$client_x" "$client_y" "$width" "$height")"
    image_tool png "$picture" $((client_x - 16)) $((client_y - 40)) $((width + 32)) \
        $((height + 56)) "$work_dir/window-$ppi-ppi.png"

    for i in "${!controls[@]}"; do
        name="${controls[$i]}"
        read -r left top w h <<<"${rects[*]:$((i * 4)):4}"
        screen_left=$((client_x + left)) screen_top=$((client_y + top))
        if [[ "$name" == Edit* ]]; then
            found="$(edit_extent "$picture" $((screen_left + w - 6)) "$screen_top")"
        else
            found="$(button_extent "$picture" "$screen_left" "$screen_top")"
        fi
        read -r found_left found_top found_w found_h <<<"$found"
        expect_equal "$name at $ppi ppi (left top width height)" "$left $top $w $h" \
            "$((found_left - client_x)) $((found_top - client_y)) $found_w $found_h"
        if [[ "$name" == Button* ]]; then
            # The caption's ink, looked for over the face and the bevels but for the outer
            # black lines, must lie on the face: nothing cut off, nothing drawn over a bevel.
            ink="$(image_tool box "$picture" "$screen_left" $((screen_top + 2)) $((w - 1)) \
                $((h - 4)) $caption_colour)" || fail "$name shows no caption at $ppi ppi"
            read -r ink_left _ ink_right _ <<<"$ink"
            ((ink_left >= screen_left + 2 && ink_right <= screen_left + w - 3)) ||
                fail "$name's caption reaches $((ink_left - screen_left))..$((ink_right - screen_left))" \
                    "in a button $w wide at $ppi ppi"
            log "ok - $name's caption lies whole on its face" \
                "($((ink_left - screen_left))..$((ink_right - screen_left)) of $w)"
        fi
    done

    keys alt+F4
    program_wait_exit
    expect_equal "exit code after Alt+F4" 0 "$program_status"
    session_stop
done
