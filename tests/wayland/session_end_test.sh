#!/usr/bin/env bash
# The end of a Wayland session: the session's signal closes the window as a close would (the
# program destroys its toplevel, the compositor stops showing it) and the program exits with
# 0. A headless compositor has no seat, so no user can close the window here; the signal is
# the one close that comes from outside.
#   session_end_test.sh <radix executable> <work dir>
source "$(dirname "$0")/../blackbox/x_session.sh" "$2"
source "$(dirname "$0")/../blackbox/form_layout.sh"
source "$(dirname "$0")/weston_session.sh"
program="$1"

no_toplevel_view() { ! toplevel_view "$1" "$2" >/dev/null; }

compositor_start
for signal in TERM HUP; do
    program_start env WAYLAND_DEBUG=1 "$program"
    pid="$program_pid"
    wait_until "the compositor shows the window" toplevel_view "$pid" "$main_caption"
    kill -"$signal" "$pid"
    program_wait_exit
    # Should it fail, what the program said besides its protocol log comes with the verdict.
    [[ "$program_status" == 0 ]] || log "the program wrote, besides its protocol log:" \
        "$(grep -av '^\[' "$work_dir/program.err" | tail -n 20)"
    expect_equal "exit code after SIG$signal" 0 "$program_status"
    # The client's own log: the toplevel was destroyed, not merely dropped with the process.
    # libwayland names an object interface@id up to 1.22 and interface#id from 1.23 on.
    grep -Eq 'xdg_toplevel[@#][0-9]+\.destroy\(\)' "$work_dir/program.err" ||
        fail "after SIG$signal the program ended without destroying its window"
    poll_until no_toplevel_view "$pid" "$main_caption" ||
        fail "the compositor still shows the window after SIG$signal"
    log "ok - SIG$signal closed the window and ended the program"
done
