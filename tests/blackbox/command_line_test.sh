#!/usr/bin/env bash
# The command line as a Linux user meets it: --help and --version print on stdout and exit
# with 0 where there is no display at all; Qt's own options (-platform, -display) are taken;
# every other argument is ignored, and the window opens as without it.
#   command_line_test.sh <radix executable> <work dir> <version>
source "$(dirname "$0")/x_session.sh" "$2"
source "$(dirname "$0")/form_layout.sh"
program="$1"
version="$3"
no_display=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM)

# --- Answered without a display ------------------------------------------------------------

# Each row: a name, what the first line of stdout must be, then the arguments. The value of
# one of Qt's options is Qt's, even when it looks like an option of ours.
usage="Usage: radix [--help | --version] [Qt option]..."
rows=(
    "version;radix $version;--version"
    "help;$usage;--help"
    "after-ignored-arguments;radix $version;file.txt -x --version"
    "first-request-wins;$usage;--help --version"
    "qt-option-value;$usage;-qwindowtitle --version --help"
    "with-qt-platform;radix $version;-platform xcb --version"
)
for row in "${rows[@]}"; do
    IFS=';' read -r name first_line arguments <<<"$row"
    read -r -a words <<<"$arguments"
    status=0
    timeout 60 "${no_display[@]}" "$program" "${words[@]}" \
        >"$work_dir/$name.out" 2>"$work_dir/$name.err" || status=$?
    expect_equal "$name: exit status of radix $arguments" 0 "$status"
    expect_equal "$name: first line of stdout" "$first_line" "$(head -n 1 "$work_dir/$name.out")"
    [[ ! -s "$work_dir/$name.err" ]] || fail "$name: stderr: $(cat "$work_dir/$name.err")"
done
grep -qx -- '  --version    print the version and exit' "$work_dir/help.out" ||
    fail "--help does not name --version: $(cat "$work_dir/help.out")"

# Output that cannot be written is a failure, not a silent success.
status=0
timeout 60 "${no_display[@]}" "$program" --version >/dev/full 2>/dev/null || status=$?
((status != 0 && status < 124)) || fail "--version into a full device: exit status $status"
log "ok - --version into a full device: exit status $status"

# --- Qt's platform option --------------------------------------------------------------------

# Without a display, -platform offscreen still starts the program: Qt loads the platform it was
# told of and the program waits in its event loop (it has caught SIGTERM), which ends it as a
# close does. Without the option it would have given up at once with exit status 1.
offscreen_loaded()
{
    program_running || return 2
    grep -q 'libqoffscreen\.so' "/proc/$program_pid/maps" || return 1
    local caught
    caught="$(sed -n 's/^SigCgt:\t//p' "/proc/$program_pid/status")"
    (((16#$caught >> 14) & 1)) # bit 14 is signal 15, SIGTERM
}
program_start "${no_display[@]}" "$program" -platform offscreen
wait_until "radix -platform offscreen runs on the offscreen platform" offscreen_loaded
kill -TERM "$program_pid"
program_wait_exit
expect_equal "exit status of radix -platform offscreen after SIGTERM" 0 "$program_status"

# --- In a window -----------------------------------------------------------------------------

# Arguments that are not Qt's change nothing: the window opens, converts and closes with 0.
session_start
program_start "$program" --bogus -x 12 file.txt --
window="$(wait_for_window "$main_caption")"
type_text 255
click_at "$window" $button1_x $button1_y
expect_equal "Edit2 after Button1 on 255" 11111111 "$(read_field "$window" $edit2_x $edit2_y)"
keys alt+F4
program_wait_exit
expect_equal "exit status after Alt+F4, started with ignored arguments" 0 "$program_status"

# -display names the X server when DISPLAY does not.
display="$DISPLAY"
program_start env -u DISPLAY "$program" -display "$display"
window="$(wait_for_window "$main_caption")"
log "ok - radix -display $display opened its window there"
keys alt+F4
program_wait_exit
expect_equal "exit status after Alt+F4, started with -display" 0 "$program_status"
