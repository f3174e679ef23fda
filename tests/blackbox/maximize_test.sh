#!/usr/bin/env bash
# Maximize and restore under a real window manager, asked for in two ways (the EWMH state
# request that taskbars and wmctrl send, and a double click on the title bar): maximized, the
# frame fills the work area, the controls stay where they were at the top left, unchanged,
# on a plain window background; restored, the client area is back at its size and place. That
# the controls still work maximized is a shared scenario (tests/conformance/).
#   maximize_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

open_main_window "$program"
read -r left right top bottom <<<"$(frame_extents "$window")"
designed_client="$((form_left + left)) $((form_top + top)) $client_width $client_height"

read -r area_x area_y area_width area_height _ <<<"$(xprop -root -notype _NET_WORKAREA |
    sed -n 's/^.* = //p' | tr -d ',')"
work_area="$area_x $area_y $area_width $area_height"

# Focus on a button, so that no caret blinks in the pictures that are compared.
click_at "$window" $button1_x $button1_y
text="$(read_field "$window" $edit2_x $edit2_y)"
expect_equal "Edit2 after Button1 on the initial 1" 1 "$text"
click_at "$window" $button1_x $button1_y
read -r normal_x normal_y _ _ <<<"$(client_geometry "$window")"
normal_picture="$(settled_screenshot normal "$normal_x" "$normal_y" $client_width $client_height)"

is_maximized()
{
    local states
    states="$(window_states "$window")"
    [[ "$states" == *_NET_WM_STATE_MAXIMIZED_VERT* && "$states" == *_NET_WM_STATE_MAXIMIZED_HORZ* ]] &&
        [[ "$(frame_geometry "$window")" == "$work_area" ]]
}

is_restored()
{
    [[ "$(window_states "$window")" != *MAXIMIZED* ]] && client_geometry_is "$window" "$designed_client"
}

expect_maximized()
{
    local how="$1" picture x y width height
    wait_until "the window is maximized by $how" is_maximized
    log "ok - $how maximized the window: frame '$(frame_geometry "$window")' fills the work area"
    read -r x y width height <<<"$(client_geometry "$window")"
    # The program has painted its new size once the far corner shows the window's background.
    wait_until "the maximized window is painted" \
        screen_pixel_is $((x + width - 2)) $((y + height - 2)) "$background"
    picture="$(settled_screenshot maximized "$x" "$y" "$width" "$height")"
    image_tool same "$normal_picture" "$normal_x" "$normal_y" "$picture" "$x" "$y" \
        $client_width $client_height >"$work_dir/compare.log" ||
        fail "maximized by $how, the controls' picture changed: $(cat "$work_dir/compare.log")"
    log "ok - the designed client area's picture is unchanged at the top left"
    image_tool uniform "$picture" $((x + client_width)) "$y" $((width - client_width)) "$height" \
        "$background" >"$work_dir/compare.log" ||
        fail "right of the controls: $(cat "$work_dir/compare.log")"
    image_tool uniform "$picture" "$x" $((y + client_height)) $client_width \
        $((height - client_height)) "$background" >"$work_dir/compare.log" ||
        fail "below the controls: $(cat "$work_dir/compare.log")"
    log "ok - the rest of the client area is the window's background $background"
}

expect_restored()
{
    local how="$1"
    wait_until "the window is restored by $how" is_restored
    log "ok - $how restored the client area '$designed_client'"
}

# The window's background, from a corner of the client area that no control covers.
background="$(image_tool pixel "$normal_picture" $((normal_x + 2)) $((normal_y + 2)))"

wmctrl -i -r "$window" -b add,maximized_vert,maximized_horz
expect_maximized "the EWMH state request"
wmctrl -i -r "$window" -b remove,maximized_vert,maximized_horz
expect_restored "the EWMH state request"

# A new picture of the window as it now is, for the second comparison.
click_at "$window" $button1_x $button1_y
normal_picture="$(settled_screenshot normal-again "$normal_x" "$normal_y" $client_width \
    $client_height)"

double_click_title_bar()
{
    local fx fy fw
    read -r fx fy fw _ <<<"$(frame_geometry "$window")"
    read -r _ _ title_height _ <<<"$(frame_extents "$window")"
    xdotool mousemove $((fx + fw / 2)) $((fy + title_height / 2)) click --repeat 2 --delay 80 1
}
double_click_title_bar
expect_maximized "a double click on the title bar"
double_click_title_bar
expect_restored "a double click on the title bar"

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
