#!/usr/bin/env bash
# The program's window under a real window manager: it comes up with its caption and class, and
# the window manager's own Alt+F4 ends the process with exit code 0. The commands, and a close
# through the frame, are shared scenarios (tests/conformance/, conformance_x11_*).
#   main_window_test.sh <radix executable> <work dir>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"

open_main_window "$program"
log "ok - the main window appeared, titled '$main_caption'"

wm_class="$(xprop -id "$window" -notype WM_CLASS | sed -n 's/^WM_CLASS = //p')"
expect_equal "WM_CLASS" '"radix", "radix"' "$wm_class"

# A real close request from the window manager.
keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
