# shellcheck shell=bash
# The work folder of one run of a test: emptied for this run and held by it until the run ends.
#   source work_folder.sh
#   claim_work_folder <dir>     # sets work_dir to its absolute path
#
# Each test has one work folder in the build tree, so two runs of the same test from one build
# folder at once (two ctest runs side by side) would empty and fill each other's folder under
# their running servers: screenshots gone, a display file naming the other run's server. The
# second run stops at once instead, with a line that says why. The hold is a lock on a file
# beside the folder, which the system lets go of when the run and every process it started
# have ended, however they end; a process that a run left behind keeps it, and truly still
# works in the folder.

claim_work_folder()
{
    local dir="$1"
    mkdir -p "$(dirname "$dir")"
    exec {work_folder_lock}>>"$dir.in-use"
    if ! flock --nonblock "$work_folder_lock"; then
        printf 'FAIL: %s is in use by another run of this test, or by a process that one left behind (fuser -v %s)\n' \
            "$dir" "$dir.in-use" >&2
        exit 1
    fi
    rm -rf "$dir"
    mkdir -p "$dir"
    work_dir="$(cd "$dir" && pwd)"
}
