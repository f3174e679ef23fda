#!/usr/bin/env bash
# A Wayland session whose compositor cannot be reached: when the program starts, and when it
# goes away under a running program. Either way the program says so in one line of its own on
# stderr and exits with 1: no abort, no signal, no page of toolkit diagnostics, whatever code
# and words the toolkit's version would end with.
#   lost_compositor_test.sh <radix executable> <work dir>
source "$(dirname "$0")/../blackbox/x_session.sh" "$2"
source "$(dirname "$0")/../blackbox/form_layout.sh"
source "$(dirname "$0")/weston_session.sh"
program="$1"

expect_one_line_and_failure()
{
    local what="$1" lines
    program_wait_exit
    expect_equal "exit code $what" 1 "$program_status"
    # Qt's Wayland client notices a broken connection on its event thread and on the main
    # thread alike, and may say so from both before it exits: one message, perhaps twice.
    lines="$(sort -u "$work_dir/program.err" | wc -l)"
    [[ "$lines" -eq 1 && -s "$work_dir/program.err" ]] ||
        fail "$what the program wrote $lines different lines on stderr: $(head -c 600 "$work_dir/program.err")"
    [[ "$(head -n 1 "$work_dir/program.err")" == "radix: "* ]] ||
        fail "$what the line is not the program's own: $(head -n 1 "$work_dir/program.err")"
    log "ok - $what: $(cat "$work_dir/program.err")"
}

# Nothing listens on the socket the session names, and there is no X display to fall back on.
program_start env -u DISPLAY WAYLAND_DISPLAY=radix-test-no-compositor XDG_SESSION_TYPE=wayland \
    "$program"
expect_one_line_and_failure "with no compositor"

compositor_start
program_start "$program"
wait_until "the compositor shows the window" toplevel_view "$program_pid" "$main_caption"
stop_process "$compositor_pid"
expect_one_line_and_failure "after the compositor went away"
