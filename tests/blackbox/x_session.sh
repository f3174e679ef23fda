# A private X session for driving the real program from outside: an Xvfb server on a display
# number of its own, openbox managing it with a fixed configuration, and helpers to find
# windows, click, type, read fields through the clipboard and take screenshots.
#
# Sourced by the black-box tests and the start-up benchmark:
#   source x_session.sh <work dir>
#   session_start
#   program_start <executable>
# Everything started here is stopped by the EXIT trap, whichever way the script ends.
# Every wait polls against a deadline; the few short pauses are spans in which something must
# hold still (a screenshot, a selection, a restored size).

set -euo pipefail

session_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
source "$session_dir/../common/stop_process.sh"
source "$session_dir/../common/work_folder.sh"
claim_work_folder "$1"

# Nothing of the user's own settings may leak in, and nothing is written into their home.
export XDG_CONFIG_HOME="$work_dir/config" XDG_CACHE_HOME="$work_dir/cache"
export XDG_DATA_HOME="$work_dir/data" XDG_RUNTIME_DIR="$work_dir/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 0700 -p "$XDG_RUNTIME_DIR"
unset WAYLAND_DISPLAY QT_QPA_PLATFORM QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_STYLE_OVERRIDE
export LC_ALL=C.UTF-8

xvfb_pid=""
openbox_pid=""
program_pid=""
program_status=""
helper_pids=()

# Seconds a single wait may take before the test gives up; generous, so that a loaded machine
# (ctest -j) slows a test down rather than failing it.
deadline_seconds="${RADIX_BLACKBOX_DEADLINE:-20}"

log() { printf '%s\n' "$*"; }
# Ends the test. Helpers often run inside $(...), where exit would only end the subshell, so
# the test's own shell is told as well.
fail()
{
    printf 'FAIL: %s\n' "$*" >&2
    screenshot "failure" >/dev/null 2>&1 || true
    if ((BASH_SUBSHELL > 0)); then
        kill -TERM "$$"
    fi
    exit 1
}

expect_equal()
{
    local what="$1" expected="$2" actual="$3"
    [[ "$actual" == "$expected" ]] || fail "$what: expected '$expected', got '$actual'"
    log "ok - $what: '$actual'"
}

session_stop()
{
    local pid
    stop_process "$program_pid"
    for pid in "${helper_pids[@]}"; do
        stop_process "$pid"
    done
    stop_process "$openbox_pid"
    stop_process "$xvfb_pid"
    program_pid="" openbox_pid="" xvfb_pid="" helper_pids=()
}
trap session_stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

# Runs a command until it succeeds, or until the deadline passes (status 1); the command's
# last output stays in $REPLY_TEXT.
REPLY_TEXT=""
poll_until()
{
    local end=$((SECONDS + deadline_seconds))
    while true; do
        if REPLY_TEXT="$("$@" 2>/dev/null)"; then
            return 0
        fi
        ((SECONDS < end)) || return 1
        sleep 0.05
    done
}

# The same, ending the test when the deadline passes.
wait_until()
{
    local description="$1"
    shift
    poll_until "$@" || fail "timed out waiting until $description"
}

# --- The server and its window manager ---------------------------------------------------

screen_width=1280
screen_height=1024

display_announced()
{
    local number
    number="$(cat "$work_dir/display" 2>/dev/null)"
    kill -0 "$xvfb_pid" 2>/dev/null || return 2
    [[ "$number" =~ ^[0-9]+$ ]] && printf '%s' "$number"
}

window_manager_running()
{
    local check
    check="$(xprop -root -notype _NET_SUPPORTING_WM_CHECK)" || return 1
    check="${check##* }"
    [[ "$check" == 0x* ]] || return 1
    xprop -id "$check" -notype _NET_WM_NAME | grep -q '"Openbox"'
}

# session_start [pixels per inch]: 96 unless given.
# Switches accessibility on for a session with a D-Bus session bus of its own, as a screen reader
# switches it on (org.a11y.Status.IsEnabled). The accessibility bus that the session bus starts on
# the first question keeps its socket in the runtime folder it is handed then: this session's own,
# so that two sessions at once never talk to each other's program (without it every session on the
# machine would share one socket, in ~/.cache/at-spi when no runtime folder is set).
session_accessibility_on()
{
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.UpdateActivationEnvironment \
        "{'XDG_RUNTIME_DIR': '$XDG_RUNTIME_DIR', 'XDG_CACHE_HOME': '$XDG_CACHE_HOME',
          'XDG_CONFIG_HOME': '$XDG_CONFIG_HOME', 'XDG_DATA_HOME': '$XDG_DATA_HOME'}" >/dev/null
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.freedesktop.DBus.Properties.Set org.a11y.Status IsEnabled '<true>' >/dev/null
}

session_start()
{
    local ppi="${1:-96}"
    # Xvfb picks a free display number itself and writes it once it accepts connections.
    # -fbdir keeps the screen's memory in a file: the one true picture of what is shown, with
    # no pointer drawn into it (-nocursor).
    # The file of an earlier session of this test must be gone first: the new server's shell
    # empties it only once it runs, and until then the old number would pass for the new one.
    rm -f "$work_dir/display"
    mkdir -p "$work_dir/framebuffer"
    Xvfb -displayfd 3 -screen 0 "${screen_width}x${screen_height}x24" -dpi "$ppi" -nolisten tcp \
        -br -noreset -nocursor -fbdir "$work_dir/framebuffer" \
        3>"$work_dir/display" >"$work_dir/xvfb.log" 2>&1 &
    xvfb_pid=$!
    wait_until "Xvfb announces its display" display_announced
    export DISPLAY=":$REPLY_TEXT"
    # Programs take the screen's resolution from the Xft.dpi resource, which desktops set to
    # the user's choice; the server's own figure is its physical size, which toolkits ignore.
    xprop -root -format RESOURCE_MANAGER 8s -set RESOURCE_MANAGER \
        $'Xft.dpi:\t'"$ppi"$'\n'

    openbox --sm-disable --config-file "$session_dir/openbox-rc.xml" \
        >"$work_dir/openbox.log" 2>&1 &
    openbox_pid=$!
    wait_until "openbox manages the screen" window_manager_running
    # The first key the tests send comes from the server's XTEST keyboard, another device than
    # its own; the switch tells every client that the keyboard map changed, and openbox then
    # drops and renews its key bindings. Had that switch come with the test's first key, Alt+F4
    # say, the F4 could pass in the gap to the program instead of closing it (seen about once
    # in 270 runs). So the switch happens here, with a Shift that reaches no window: openbox
    # renews its bindings before it reads the program's first request, which comes later.
    xdotool key --clearmodifiers shift
    log "session: display $DISPLAY with openbox at $ppi pixels per inch"
}

# --- The program under test ------------------------------------------------------------

program_start()
{
    "$@" >"$work_dir/program.out" 2>"$work_dir/program.err" &
    program_pid=$!
}

program_running() { [[ -n "$program_pid" ]] && kill -0 "$program_pid" 2>/dev/null; }

# What the session shows now, in one line, for a failure that has to be understood afterwards:
# the program's visible windows, which one the window manager calls active, which one has the
# keyboard, and the last words of the program and of openbox.
session_state()
{
    local windows="" window
    for window in $(xdotool search --all --onlyvisible --pid "$program_pid" 2>/dev/null); do
        windows+=" $window '$(window_title "$window")'"
    done
    printf "the program's windows:%s; active: %s; keyboard focus: %s; the program wrote: %s;" \
        "${windows:- none}" "$(xdotool getactivewindow 2>&1)" "$(xdotool getwindowfocus 2>&1)" \
        "$(tail -c 500 "$work_dir/program.err" 2>/dev/null)"
    printf ' openbox wrote: %s' "$(tail -c 500 "$work_dir/openbox.log" 2>/dev/null)"
}

# Waits for the program to end by itself and leaves its exit status in $program_status.
program_wait_exit()
{
    local end=$((SECONDS + deadline_seconds))
    while kill -0 "$program_pid" 2>/dev/null; do
        # A process that has exited but was not reaped yet is a zombie: wait collects it.
        if [[ "$(ps -o stat= -p "$program_pid" 2>/dev/null)" == Z* ]]; then
            break
        fi
        ((SECONDS < end)) || fail "timed out waiting for the program to exit; $(session_state)"
        sleep 0.05
    done
    program_status=0
    wait "$program_pid" || program_status=$?
    program_pid=""
}

# --- Windows ---------------------------------------------------------------------------

# The visible top-level windows of the program whose title is exactly $1.
program_windows_named()
{
    local title="$1" window found=1
    for window in $(xdotool search --all --onlyvisible --pid "$program_pid" 2>/dev/null); do
        if [[ "$(window_title "$window")" == "$title" ]]; then
            printf '%s\n' "$window"
            found=0
        fi
    done
    return $found
}

window_title()
{
    xprop -id "$1" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p'
}

# A window is ready for input once openbox has framed it and given it the focus.
window_managed()
{
    local window="$1"
    xprop -id "$window" -notype _NET_FRAME_EXTENTS | grep -q '= ' || return 1
    [[ "$(xdotool getactivewindow)" == "$window" ]]
}

# Waits for exactly one visible window of the program titled $1, managed and active, and
# prints its id.
wait_for_window()
{
    local title="$1"
    if ! poll_until program_windows_named "$title"; then
        # Say what became of the program, so that a window that never came can be told from a
        # program that ended or hung.
        local state="is still running"
        program_running || state="has ended"
        fail "timed out waiting until a window titled '$title' appears; the program $state" \
            "and wrote: $(head -c 2000 "$work_dir/program.err" 2>/dev/null)"
    fi
    local window="$REPLY_TEXT"
    [[ "$(wc -l <<<"$window")" -eq 1 ]] || fail "more than one window titled '$title'"
    wait_until "the window '$title' is managed and active" window_managed "$window"
    printf '%s' "$window"
}

window_gone()
{
    local title="$1"
    ! program_windows_named "$title" >/dev/null
}

# Client area of a window: "x y width height" in screen pixels.
client_geometry()
{
    xwininfo -id "$1" | awk '
        /Absolute upper-left X:/ { x = $NF }
        /Absolute upper-left Y:/ { y = $NF }
        /^  Width:/ { w = $NF }
        /^  Height:/ { h = $NF }
        END { print x, y, w, h }'
}

# The frame's extents as openbox reports them: "left right top bottom".
frame_extents()
{
    xprop -id "$1" -notype _NET_FRAME_EXTENTS | sed -n 's/^.* = //p' | tr -d ','
}

# Frame of a window, from its client area and the extents: "x y width height".
frame_geometry()
{
    local x y w h left right top bottom
    read -r x y w h <<<"$(client_geometry "$1")"
    read -r left right top bottom <<<"$(frame_extents "$1")"
    printf '%s %s %s %s' $((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))
}

client_geometry_is()
{
    [[ "$(client_geometry "$1")" == "$2" ]]
}

# Net state atoms of a window, one line.
window_states() { xprop -id "$1" -notype _NET_WM_STATE | sed -n 's/^_NET_WM_STATE = //p'; }

# The window manager's frame around a client: its ancestor that is a child of the root.
frame_window()
{
    local window="$1" parent root
    root="$(xwininfo -root | sed -n 's/^xwininfo: Window id: \(0x[0-9a-f]*\).*/\1/p')"
    while true; do
        parent="$(xwininfo -children -id "$window" | sed -n 's/^  Parent window id: \(0x[0-9a-f]*\).*/\1/p')"
        [[ -n "$parent" ]] || fail "window $window has no parent"
        [[ "$parent" == "$root" ]] && break
        window="$parent"
    done
    printf '%s' "$window"
}

# Logs the window's structure events (ConfigureNotify above all) into a file, in the
# background, until the session ends. Returns once xev is seen listening: it reports a
# property that is set on the window for just that purpose.
log_structure_events()
{
    local window="$1" file="$2"
    xev -id "$window" -event structure -event property >"$file" 2>&1 &
    helper_pids+=($!)
    wait_until "xev listens to $window" xev_listening "$window" "$file"
}

xev_listening()
{
    xprop -id "$1" -f _RADIX_BLACKBOX_SYNC 8s -set _RADIX_BLACKBOX_SYNC 1
    grep -q '(_RADIX_BLACKBOX_SYNC)' "$2"
}

# The sizes, "WIDTHxHEIGHT", that the window took on according to xev's log on stdin.
logged_sizes()
{
    grep -a -o 'width [0-9]*, height [0-9]*' | awk '{ print $2 $4 }' | tr ',' 'x' | uniq
}

# --- Mouse, keys and the clipboard -----------------------------------------------------

# A click at a position in the window's client area.
click_at()
{
    local window="$1" x="$2" y="$3"
    xdotool mousemove --window "$window" "$x" "$y" click 1
}

keys() { xdotool key --clearmodifiers "$@"; }

type_text() { xdotool type --delay 30 "$1"; }

clipboard_is() { [[ "$(xclip -o -selection "$1")" == "$2" ]]; }

# Prints the selection's text when it no longer holds the marker $2.
selection_replaced()
{
    local text
    text="$(xclip -o -selection "$1")" || return 1
    [[ "$text" != "$2" ]] && printf '%s' "$text"
}

# Puts a marker into a selection, so that the next copy can be told from old contents.
mark_selection()
{
    local selection="$1" marker="$2"
    printf '%s' "$marker" | xclip -i -selection "$selection" >/dev/null 2>&1
    wait_until "the $selection selection holds the marker" clipboard_is "$selection" "$marker"
}

read_counter=0

# The text of an edit box at a client position: click into it, select all, copy, read the
# clipboard. Moves the focus to that box. An empty box copies nothing and fails the test, so
# only boxes that should hold text are read this way.
read_field()
{
    local window="$1" x="$2" y="$3"
    local marker="radix-blackbox-marker-$$-$((read_counter++))"
    mark_selection clipboard "$marker"
    click_at "$window" "$x" "$y"
    keys ctrl+a ctrl+c
    wait_until "the field at $x,$y is copied" selection_replaced clipboard "$marker"
    printf '%s' "$REPLY_TEXT"
}

# The text of the read-only message in a box: a triple click selects its paragraph, which X11
# hands over as the primary selection. The second click already selects a word, so the
# selection counts only once it holds still; and as every paragraph of the program's boxes
# ends in a full stop, a selection without one (a word: the third click came too late to
# count) is made again, twice at most.
read_box_paragraph()
{
    local window="$1" x="$2" y="$3" attempt marker
    for attempt in 1 2 3; do
        marker="radix-blackbox-marker-$$-$((read_counter++))"
        mark_selection primary "$marker"
        xdotool mousemove --window "$window" "$x" "$y" click --repeat 3 --delay 60 1
        wait_until "the message at $x,$y is selected" selection_settled primary "$marker"
        [[ "$REPLY_TEXT" == *. ]] && break
        # Away from the text, so that the next clicks start a new series.
        xdotool mousemove --window "$window" 0 0 sleep 0.5
    done
    printf '%s' "$REPLY_TEXT"
}

# Prints the selection's text when it no longer holds the marker $2 and stays the same for a
# moment.
selection_settled()
{
    local first second
    first="$(selection_replaced "$1" "$2")" || return 1
    sleep 0.3
    second="$(selection_replaced "$1" "$2")" || return 1
    [[ "$first" == "$second" ]] && printf '%s' "$second"
}

# --- Screenshots -----------------------------------------------------------------------

# The whole screen as an XWD file in the work directory; prints its path.
screenshot()
{
    # Read from the server's own screen memory: asking the server for the root window's image
    # (xwd -root) was seen to give a stale black area where a new window lies wholly over an
    # older one, although the screen shows the new window.
    local path="$work_dir/$1.xwd"
    cp "$work_dir/framebuffer/Xvfb_screen0" "$path"
    printf '%s' "$path"
}

image_tool() { python3 "$session_dir/xwd_image.py" "$@"; }

# Whether the screen shows the colour rrggbb at x,y.
screen_pixel_is()
{
    local picture
    picture="$(screenshot pixel-probe)"
    [[ "$(image_tool pixel "$picture" "$1" "$2")" == "$3" ]]
}

# Whether the screen shows the window's client area as the program drew it: the window's own
# contents against the screen at the window's place.
window_shown_as_drawn()
{
    local window="$1" x y width height
    read -r x y width height <<<"$(client_geometry "$window")"
    xwd -id "$window" -silent >"$work_dir/window-contents.xwd"
    screenshot shown >/dev/null
    image_tool same "$work_dir/window-contents.xwd" 0 0 "$work_dir/shown.xwd" "$x" "$y" \
        "$width" "$height"
}

# A screenshot taken once the rectangle x y width height has stopped changing between two
# pictures, so that a repaint still under way is not caught half done; prints its path.
settled_screenshot()
{
    local name="$1" x="$2" y="$3" width="$4" height="$5" end=$((SECONDS + deadline_seconds))
    local previous current
    previous="$(screenshot "$name-0")"
    while true; do
        sleep 0.1
        current="$(screenshot "$name")"
        image_tool same "$previous" "$x" "$y" "$current" "$x" "$y" "$width" "$height" \
            >/dev/null && break
        ((SECONDS < end)) || fail "the screen keeps changing at $x,$y ${width}x$height"
        cp "$current" "$previous"
    done
    rm -f "$previous"
    printf '%s' "$current"
}
