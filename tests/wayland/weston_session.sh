# shellcheck shell=bash
# A private Wayland session: weston with its headless backend on a socket of its own, in the
# work directory's runtime folder, with the pixman renderer so that its output can be
# photographed, and its debug protocol on so that the tests can read its scene graph.
#
# Sourced by the Wayland tests, after the X session helpers of the black-box tests, whose
# waiting, logging, program and clean-up helpers are used as they are (no X server is started):
#   source tests/blackbox/x_session.sh <work dir>
#   source tests/wayland/weston_session.sh
#   compositor_start
# The compositor is stopped by the same EXIT trap as everything else.
#
# What a headless weston cannot give, and so what no test here asks for: it has no seat (no
# keyboard, no pointer), so no window is ever activated or focused and no input can be sent
# from outside; and like every Wayland compositor it places each window itself.

wayland_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
wayland_socket="radix-test-wayland"
compositor_pid=""

# The compositor's scene graph: every output, layer and view it shows, with each view's role,
# process, title, application id and place.
scene_graph() { WAYLAND_DISPLAY="$wayland_socket" weston-debug scene-graph; }

compositor_ready()
{
    kill -0 "$compositor_pid" 2>/dev/null || return 2
    [[ -S "$XDG_RUNTIME_DIR/$wayland_socket" ]] || return 1
    # The desktop shell has set up its panel: the session is complete.
    scene_graph | grep -q 'panel for output'
}

compositor_start()
{
    weston --backend=headless-backend.so --socket="$wayland_socket" \
        --width="$screen_width" --height="$screen_height" --use-pixman \
        --no-config --idle-time=0 --debug --log="$work_dir/weston.log" \
        >"$work_dir/weston.out" 2>&1 &
    compositor_pid=$!
    helper_pids+=("$compositor_pid")
    wait_until "weston takes clients on $wayland_socket" compositor_ready
    # A Wayland session as a desktop sets it up: no X display to fall back on.
    export WAYLAND_DISPLAY="$wayland_socket" XDG_SESSION_TYPE=wayland
    unset DISPLAY
    log "session: weston $(weston --version | sed 's/^weston //'), headless, on $WAYLAND_DISPLAY"
}

# The block of the scene graph that describes one top-level window: the view of a process
# with a title. Fails while there is none.
toplevel_view()
{
    local pid="$1" title="$2"
    scene_graph | awk -v head="role xdg_toplevel, PID $pid, " -v name="top-level window '$title'" '
        /^\tView / { inside = index($0, head) && index($0, name) }
        /^Layer / { inside = 0 }
        inside { print; found = 1 }
        END { exit !found }'
}

# Where the compositor shows a window and what of it is opaque, from its view's block on stdin:
# "X Y WIDTH HEIGHT" of the whole surface, then of the opaque region.
view_places()
{
    sed -n -e 's/^\t\tposition: (\(-*[0-9]*\), \(-*[0-9]*\)) -> (\(-*[0-9]*\), \(-*[0-9]*\))$/\1 \2 \3 \4/p' \
        -e 's/^\t\t\[opaque: (\(-*[0-9]*\), \(-*[0-9]*\)) -> (\(-*[0-9]*\), \(-*[0-9]*\))\]$/\1 \2 \3 \4/p' |
        awk '{ print $1, $2, $3 - $1, $4 - $2 }'
}

# The compositor's output as a PNG in the work directory; prints its path. Replaces the X
# session's screenshot, so that a failing test leaves a picture of this session instead.
screenshot()
{
    local shots="$work_dir/screenshots"
    mkdir -p "$shots"
    rm -f "$shots"/wayland-screenshot-*.png
    (cd "$shots" && weston-screenshooter) >/dev/null 2>&1 || return 1
    local taken=("$shots"/wayland-screenshot-*.png)
    [[ -e "${taken[0]}" ]] || return 1
    mv "${taken[0]}" "$work_dir/$1.png"
    printf '%s' "$work_dir/$1.png"
}

png_tool() { python3 "$wayland_dir/png_image.py" "$@"; }
