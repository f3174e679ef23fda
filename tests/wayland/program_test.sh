#!/usr/bin/env bash
# The real program in a Wayland session, started as a desktop starts it (no X display, the
# session type set): it opens a native Wayland window that the compositor shows with the
# window's caption, under the application id of the desktop entry, with the designed client
# area, drawn. Where the compositor put it is logged: a Wayland client cannot place its window.
#   program_test.sh <radix executable> <work dir> <desktop entry>
source "$(dirname "$0")/../blackbox/x_session.sh" "$2"
source "$(dirname "$0")/../blackbox/form_layout.sh"
source "$(dirname "$0")/weston_session.sh"
program="$1"
desktop_entry="$3"

window_background=d4d0c8
edit_background=ffffff

compositor_start
program_start env WAYLAND_DEBUG=1 "$program"

wait_until "the compositor shows a window titled '$main_caption'" \
    toplevel_view "$program_pid" "$main_caption"
view="$REPLY_TEXT"
log "ok - the compositor shows the program's window, titled '$main_caption'"

# Launchers and taskbars find the desktop entry, and with it the name and icon, by the
# application id.
app_id="$(sed -n "1s/.* top-level window '.*' of \(.*\), 0x[0-9a-f]*):\$/\1/p" <<<"$view")"
expect_equal "the application id" "$(basename "$desktop_entry" .desktop)" "$app_id"

# Weston draws no frames: Qt draws its own around the client area and marks only the client
# area opaque, so the opaque region is the client area.
{
    read -r view_x view_y view_width view_height
    read -r client_x client_y width height
} <<<"$(view_places <<<"$view")"
expect_equal "the client area's size" "${client_width}x$client_height" "${width}x$height"
((client_x >= view_x && client_y >= view_y &&
    client_x + width <= view_x + view_width && client_y + height <= view_y + view_height)) ||
    fail "the client area $client_x,$client_y lies outside the window $view_x,$view_y"

# The window as drawn on the compositor's output: the form's face, and the white inside of each
# edit box, at their places in the client area.
window_drawn()
{
    local picture row x y colour places=() expected=()
    picture="$(screenshot shown)" || return 1
    for row in "form 2 2 $window_background" \
        "Edit1 $edit1_x $edit1_y $edit_background" "Edit2 $edit2_x $edit2_y $edit_background" \
        "Edit3 $edit3_x $edit3_y $edit_background" "Edit4 $edit4_x $edit4_y $edit_background"; do
        read -r _ x y colour <<<"$row"
        places+=($((client_x + x)) $((client_y + y)))
        expected+=("$colour")
    done
    [[ "$(png_tool pixel "$picture" "${places[@]}")" == "$(printf '%s\n' "${expected[@]}")" ]]
}
wait_until "the compositor's output shows the window drawn" window_drawn
log "ok - the output shows the form's face and the four edit boxes at their places"

# Wayland has no request by which a client could place its window; the compositor chooses.
# The client's side of the conversation is in program.err (WAYLAND_DEBUG).
log "note - the compositor placed the frame at $view_x,$view_y; the form asks for" \
    "$form_left,$form_top, which no Wayland request can carry"
