# shellcheck shell=bash
# Stops a background process of the sourcing shell: SIGTERM, then SIGKILL if it has not gone
# within five seconds.
#   source stop_process.sh
#   stop_process <pid>
#
# Only a process that this shell started and has not yet seen end is signalled. Once bash has
# collected an ended child (it does so at once, by itself), its number is free, and on a busy
# machine it soon belongs to another process: the full range of numbers goes round within
# seconds while the tests run in parallel, so a late kill of a process that ended by itself (a
# window manager whose display went away, a compositor stopped earlier) would end a stranger,
# such as another test's X server.

# Whether $1 is a child of this shell that is still running, or has ended and not been
# collected yet (its number is still its own either way).
own_running_child()
{
    local pid
    for pid in $(jobs -pr); do
        [[ "$pid" == "$1" ]] && return 0
    done
    return 1
}

stop_process()
{
    local pid="$1" tries=0
    [[ -n "$pid" ]] && own_running_child "$pid" || return 0
    kill "$pid" 2>/dev/null || return 0
    while own_running_child "$pid" && ((tries++ < 50)); do
        sleep 0.1
    done
    ! own_running_child "$pid" || kill -KILL "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}
