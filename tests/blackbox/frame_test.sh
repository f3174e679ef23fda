#!/usr/bin/env bash
# The window's frame under a real window manager: it opens with the frame's top-left corner at
# its designed place and the client area at its designed size; it asks for no resize handles
# but keeps the functions that maximize needs; and no way of resizing it by the frame sticks:
# a drag of the bottom-right corner, an Alt+right-button drag and a resize request all end
# with the client area back at its size, at its place.
#   frame_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

session_start

events="$work_dir/structure-events.log"

# Starts the program and waits for its window; the window's structure events are logged from
# then on, so that each resize attempt can show that the window manager did act on it (else
# it would prove nothing) and that the window came back.
start_main_window()
{
    program_start "$program"
    window="$(wait_for_window "$main_caption")"
    read -r left right top bottom <<<"$(frame_extents "$window")"
    designed_client="$((form_left + left)) $((form_top + top)) $client_width $client_height"
    for pid in "${helper_pids[@]}"; do
        stop_process "$pid"
    done
    helper_pids=()
    rm -f "$events"
    log_structure_events "$window" "$events"
    events_offset="$(stat -c %s "$events")"
}

close_main_window()
{
    keys alt+F4
    program_wait_exit
    expect_equal "exit code after Alt+F4" 0 "$program_status"
}

start_main_window
expect_equal "frame (x y width height)" \
    "$form_left $form_top $((client_width + left + right)) $((client_height + top + bottom))" \
    "$(frame_geometry "$window")"
expect_equal "client area (x y width height)" "$designed_client" "$(client_geometry "$window")"
# The same from the window manager's own frame window, independent of the extents it reports.
frame="$(frame_window "$window")"
read -r frame_x frame_y _ _ <<<"$(client_geometry "$frame")"
expect_equal "openbox's frame window at" "$form_left $form_top" "$frame_x $frame_y"

screenshot "window" >/dev/null
image_tool png "$work_dir/window.xwd" $((form_left - 8)) $((form_top - 8)) \
    $((client_width + left + right + 16)) $((client_height + top + bottom + 16)) \
    "$work_dir/window.png"

# _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
hints="$(xprop -id "$window" -notype _MOTIF_WM_HINTS | sed -n 's/^.* = //p' | tr -d ',')"
read -r flags functions decorations _ <<<"$hints"
log "_MOTIF_WM_HINTS: $hints"
expect_bits()
{
    local what="$1" value="$2" set_bits="$3" clear_bits="$4"
    (((value & set_bits) == set_bits)) || fail "$what $value lacks some of the bits $set_bits"
    (((value & clear_bits) == 0)) || fail "$what $value has one of the bits $clear_bits"
    log "ok - $what $value"
}
hints_functions=0x1 hints_decorations=0x2
function_resize=0x2 function_move=0x4 function_minimize=0x8 function_maximize=0x10
function_close=0x20
decoration_border=0x2 decoration_resize_handle=0x4 decoration_title=0x8 decoration_menu=0x10
decoration_minimize=0x20 decoration_maximize=0x40
expect_bits "hint flags (functions and decorations given)" "$flags" \
    $((hints_functions | hints_decorations)) 0
# Resizing stays a function: window managers drop maximize along with it.
expect_bits "functions (move, minimize, maximize, close, resize)" "$functions" \
    $((function_move | function_minimize | function_maximize | function_close |
        function_resize)) 0
expect_bits "decorations (title, menu, minimize and maximize boxes; no resize handle)" \
    "$decorations" \
    $((decoration_border | decoration_title | decoration_menu | decoration_minimize |
        decoration_maximize)) $decoration_resize_handle

# What xev logged since the current attempt began.
events_of_attempt() { tail -c +$((events_offset + 1)) "$events"; }

resized_in_log()
{
    events_of_attempt | grep -a -o 'width [0-9]*, height [0-9]*' |
        grep -vq "width $client_width, height $client_height"
}

expect_size_restored()
{
    local how="$1"
    wait_until "the window manager acted on $how" resized_in_log
    poll_until client_geometry_is "$window" "$designed_client" ||
        fail "after $how the client area is '$(client_geometry "$window")'," \
            "not '$designed_client' (sizes seen: $(events_of_attempt | logged_sizes | tr '\n' ' '))"
    # Back for good: no late resize of the window manager's or the program's own follows.
    local checks
    for checks in 1 2 3 4 5 6 7 8 9 10; do
        sleep 0.1
        client_geometry_is "$window" "$designed_client" ||
            fail "the client area changed again after $how: $(client_geometry "$window")"
    done
    log "ok - after $how the client area is '$designed_client' again" \
        "(sizes seen: $(events_of_attempt | logged_sizes | tr '\n' ' '))"
    events_offset="$(stat -c %s "$events")"
}

# A drag with a button held from the screen position x,y outwards, step by step until the
# window manager is seen resizing (it takes up the drag only once it has grabbed the pointer),
# then released. $1 is the button, with the modifier to hold if any ("alt+3").
drag_outwards()
{
    local button="$1" x="$2" y="$3" step=0 end=$((SECONDS + deadline_seconds))
    local modifier=""
    if [[ "$button" == *+* ]]; then
        modifier="${button%+*}" button="${button#*+}"
        xdotool keydown "$modifier"
    fi
    xdotool mousemove "$x" "$y" mousedown "$button"
    until resized_in_log || ((SECONDS >= end)); do
        step=$((step + 1))
        xdotool mousemove $((x + 10 * step)) $((y + 8 * step)) sleep 0.05
    done
    xdotool mouseup "$button"
    [[ -z "$modifier" ]] || xdotool keyup "$modifier"
}

drag_corner()
{
    local fx fy fw fh
    read -r fx fy fw fh <<<"$(frame_geometry "$window")"
    # The frame's last pixel, where openbox's resize grip is.
    drag_outwards 1 $((fx + fw - 1)) $((fy + fh - 1))
}

drag_with_alt()
{
    local fx fy fw fh
    read -r fx fy fw fh <<<"$(frame_geometry "$window")"
    # Right of and below the window's middle: openbox resizes by the nearest corner.
    drag_outwards alt+3 $((fx + fw * 3 / 4)) $((fy + fh * 3 / 4))
}

# The first resize of a fresh window is the one at risk: whether the program's undo or the
# window manager's report of the new size comes first varies from run to run. So each kind of
# drag is made on several fresh windows, then repeated on one.
drag_corner
expect_size_restored "a first drag of the bottom-right corner"
close_main_window
for attempt in 2 3 4 5; do
    start_main_window
    drag_corner
    expect_size_restored "a first drag of the bottom-right corner (window $attempt)"
    close_main_window
done
for attempt in 1 2 3; do
    start_main_window
    drag_with_alt
    expect_size_restored "a first Alt+right-button drag (window $attempt)"
    close_main_window
done

start_main_window
for attempt in 1 2 3; do
    drag_corner
    expect_size_restored "drag $attempt of the bottom-right corner"
    drag_with_alt
    expect_size_restored "Alt+right-button drag $attempt"
done
xdotool windowsize "$window" 600 400
expect_size_restored "a resize request to 600x400"
close_main_window
