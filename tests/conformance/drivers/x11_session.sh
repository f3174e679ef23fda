#!/usr/bin/env bash
# Runs a command, the conformance runner with the X11 driver, inside a private X session: Xvfb
# with openbox (tests/blackbox/x_session.sh), Num Lock on for the keypad's digits, and a D-Bus
# session bus of its own with accessibility switched on, as a screen reader switches it on, so
# that the driver can read the program over AT-SPI. Everything is stopped on the way out.
#   x11_session.sh <work dir> <command> [arguments...]
if [[ -z "${RADIX_PRIVATE_SESSION_BUS:-}" ]]; then
    RADIX_PRIVATE_SESSION_BUS=1 exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/../../blackbox/x_session.sh" "$1"
shift

session_accessibility_on

session_start
xdotool key Num_Lock

status=0
"$@" || status=$?
exit "$status"
