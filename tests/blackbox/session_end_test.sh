#!/usr/bin/env bash
# The end of the session: SIGTERM or SIGHUP, as a session manager or a closed login sends them,
# ends the program as a close of its window does, asking nothing, with exit code 0, whether the
# main window or the error box is up. A lost display connection ends it with exit code 1 and
# one line on stderr.
#   session_end_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

# Each row: the signal, and what is up when it comes (the main window, or the error box too).
rows=(
    "TERM window"
    "HUP window"
    "TERM error-box"
    "HUP error-box"
)
for row in "${rows[@]}"; do
    read -r signal state <<<"$row"
    open_main_window "$program"
    if [[ "$state" == error-box ]]; then
        type_text abc
        click_at "$window" $button1_x $button1_y
        wait_for_window radix >/dev/null
    fi
    kill -"$signal" "$program_pid"
    program_wait_exit
    expect_equal "exit code after SIG$signal with the $state up" 0 "$program_status"
    [[ ! -s "$work_dir/program.err" ]] || fail "the program wrote: $(cat "$work_dir/program.err")"
    session_stop
done

# The display going away: with the main window alone, and with the error box's own loop
# running, where Xlib rather than Qt's event reader finds the connection gone.
for state in window error-box; do
    open_main_window "$program"
    if [[ "$state" == error-box ]]; then
        type_text abc
        click_at "$window" $button1_x $button1_y
        wait_for_window radix >/dev/null
    fi
    # Which side finds the connection gone first is timing: a read does it, or a request written
    # as the server goes, which raises SIGPIPE and, unless ignored, ends the program silently
    # with 141 (seen about once in ten runs on a loaded machine). That second road is checked
    # here on every run, not only when the timing happens to take it.
    ignored_signals="$(awk '/^SigIgn:/ {print $2}' "/proc/$program_pid/status")"
    (((0x$ignored_signals >> (13 - 1)) & 1)) ||
        fail "SIGPIPE is not ignored (SigIgn $ignored_signals): a write to the lost display would end the program silently"
    stop_process "$xvfb_pid"
    xvfb_pid=""
    program_wait_exit
    expect_equal "exit code after the display went away with the $state up" 1 "$program_status"
    expect_equal "lines on stderr after the display went away with the $state up" 1 \
        "$(wc -l <"$work_dir/program.err")"
    log "ok - it said: $(cat "$work_dir/program.err")"
    session_stop
done
