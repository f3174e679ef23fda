#!/usr/bin/env bash
# Runs a command inside a private Wayland session (weston_session.sh) and ends with its exit
# status; the compositor is stopped afterwards, whichever way the command ended.
#   under_weston.sh <work dir> <command> [arguments...]
source "$(dirname "$0")/../blackbox/x_session.sh" "$1"
source "$(dirname "$0")/weston_session.sh"
shift

compositor_start
status=0
"$@" || status=$?
exit "$status"
