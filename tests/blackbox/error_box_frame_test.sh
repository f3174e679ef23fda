#!/usr/bin/env bash
# The error box is a fixed-size dialog box: it asks the window manager for a title, a border,
# a window menu and a close box, and for neither minimize, maximize nor resizing, and it is
# typed a dialog. openbox offers minimize for every dialog whatever it is asked; minimizing the
# box then brings it straight back, and the main window stays on the screen behind it.
#   error_box_frame_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

open_main_window "$program"
type_text abc
click_at "$window" $button1_x $button1_y
box="$(wait_for_window radix)"

# _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
read -r flags functions decorations _ <<<"$(xprop -id "$box" -notype _MOTIF_WM_HINTS |
    sed -n 's/^.* = //p' | tr -d ',')"
log "_MOTIF_WM_HINTS: $flags $functions $decorations"
((flags & 0x1 && flags & 0x2)) || fail "the hints give no functions or decorations: $flags"
# Functions: move 0x4 and close 0x20; not all 0x1, resize 0x2, minimize 0x8, maximize 0x10.
expect_equal "the box's functions" $((0x4 | 0x20)) $((functions))
# Decorations: border 0x2, title 0x8, menu 0x10; not all 0x1, resize handles 0x4,
# minimize 0x20, maximize 0x40.
expect_equal "the box's decorations" $((0x2 | 0x8 | 0x10)) $((decorations))

types="$(xprop -id "$box" -notype _NET_WM_WINDOW_TYPE | sed -n 's/^.* = //p')"
expect_equal "the box's first window type" _NET_WM_WINDOW_TYPE_DIALOG "${types%%,*}"

hints="$(xprop -id "$box" WM_NORMAL_HINTS)"
minimum="$(sed -n 's/.*program specified minimum size: //p' <<<"$hints")"
maximum="$(sed -n 's/.*program specified maximum size: //p' <<<"$hints")"
[[ -n "$minimum" && "$minimum" == "$maximum" ]] ||
    fail "the box's size is not fixed: minimum '$minimum', maximum '$maximum'"
log "ok - the box's size is fixed at $minimum"

allowed="$(xprop -id "$box" -notype _NET_WM_ALLOWED_ACTIONS | sed -n 's/^.* = //p')"
log "openbox allows: $allowed"
for action in MAXIMIZE_HORZ MAXIMIZE_VERT RESIZE; do
    [[ "$allowed" != *"_NET_WM_ACTION_$action"* ]] || fail "the window manager allows $action"
done
log "ok - neither maximizing nor resizing is allowed"

# Minimizing, as the window manager's minimize box or a taskbar does it.
viewable() { xwininfo -id "$1" | grep -q 'Map State: IsViewable'; }
minimized() { [[ "$(window_states "$1")" == *_NET_WM_STATE_HIDDEN* ]]; }
both_shown()
{
    viewable "$box" && viewable "$window" && ! minimized "$box" && ! minimized "$window" &&
        [[ "$(xdotool getactivewindow)" == "$box" ]]
}
for attempt in 1 2; do
    xdotool windowminimize "$box"
    wait_until "the box and the main window are shown again" both_shown
    log "ok - minimize $attempt: the box came back, active, over the shown main window"
done

keys Return
wait_until "the error box is closed" window_gone radix
wait_until "the main window is active again" window_managed "$window"
# The focus went back to Button1: Return presses it again and brings the box once more.
keys Return
wait_for_window radix >/dev/null
keys Return
wait_until "the second box is closed" window_gone radix

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
