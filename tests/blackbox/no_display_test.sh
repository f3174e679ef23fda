#!/usr/bin/env bash
# Started where no window can be shown, the program says so in one line on stderr and exits
# with a failure code of its own: no crash, no abort by a signal.
#   no_display_test.sh <radix executable> <work dir>
set -euo pipefail
program="$(realpath "$1")"
work_dir="$2"
rm -rf "$work_dir"
mkdir -p "$work_dir"
cd "$work_dir"
mkdir -m 0700 runtime

# Each row: a name for the case, the DISPLAY it sets ("-" leaves it unset), then the program's
# arguments, if any. A display number that no server can have stands for a display that cannot
# be reached. A platform chosen on the command line or in QT_QPA_PLATFORM needs its server as
# much: Qt itself would abort without one.
cases=(
    "unset -"
    "empty ''"
    "unreachable :65000"
    "platform-xcb - -platform xcb"
    "platform-wayland - -platform wayland"
    "platform-list - -platform wayland;xcb"
    "environment-xcb - QT_QPA_PLATFORM=xcb"
    "display-option - -display :65000"
)
for row in "${cases[@]}"; do
    read -r name display arguments <<<"$row"
    read -r -a arguments <<<"$arguments"
    environment=(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM
        XDG_RUNTIME_DIR="$work_dir/runtime")
    case "$display" in
    -) ;;
    "''") environment+=(DISPLAY=) ;;
    *) environment+=(DISPLAY="$display") ;;
    esac
    # A setting of the environment is given to env, the rest to the program.
    if [[ "${arguments[0]:-}" == *=* ]]; then
        environment+=("${arguments[0]}")
        arguments=("${arguments[@]:1}")
    fi
    status=0
    timeout 60 "${environment[@]}" "$program" "${arguments[@]}" >"$name.out" 2>"$name.err" ||
        status=$?
    lines="$(wc -l <"$name.err")"
    printf 'display %s: exit %s, stderr: %s\n' "$name" "$status" "$(cat "$name.err")"
    if ((status == 0 || status >= 124)); then
        echo "FAIL: display $name: exit status $status; wanted a failure code below 124" >&2
        exit 1
    fi
    if [[ "$lines" -ne 1 || ! -s "$name.err" ]]; then
        echo "FAIL: display $name: $lines lines on stderr; wanted exactly one" >&2
        exit 1
    fi
    if [[ -s "$name.out" ]]; then
        echo "FAIL: display $name: unexpected output on stdout" >&2
        exit 1
    fi
    if compgen -G "core*" >/dev/null; then
        echo "FAIL: display $name: left a core file" >&2
        exit 1
    fi
    echo "ok - display $name"
done
