# shellcheck shell=bash
# The validators of desktop entries and AppStream metadata, as the tests of the desktop files
# run them. Sourced after tests/blackbox/x_session.sh, whose log and fail it uses.

desktop_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"

# desktop-file-validate passes a file with mere hints; what it calls an error or a warning
# fails it here too.
validate_desktop_entry()
{
    local file="$1" output status=0
    output="$(desktop-file-validate "$file" 2>&1)" || status=$?
    if ((status != 0)) || grep -Eq '(error|warning):' <<<"$output"; then
        fail "desktop-file-validate $file: $output"
    fi
    log "ok - desktop-file-validate $(basename "$file")${output:+: $output}"
}

# appstreamcli fails on errors and warnings; infos and pedantic notes are shown, not failed.
# --no-net: nothing is fetched, the tests run offline.
validate_metainfo()
{
    local file="$1" output
    output="$(appstreamcli validate --pedantic --no-net --explain "$file" 2>&1)" ||
        fail "appstreamcli validate $file: $output"
    log "ok - appstreamcli validate $(basename "$file"): $(tail -n 1 <<<"$output")"
}

# An installed tree (<root>/usr/...): every desktop entry and metadata file in it validates,
# the tree as a whole validates (the desktop entry each metadata file launches is there), and
# metadata, desktop entry, icons and program name each other.
validate_installed_tree()
{
    local root="$1" file output
    for file in "$root"/usr/share/applications/*.desktop; do
        validate_desktop_entry "$file"
    done
    for file in "$root"/usr/share/metainfo/*.metainfo.xml; do
        validate_metainfo "$file"
    done
    output="$(appstreamcli validate-tree --no-net --explain "$root" 2>&1)" ||
        fail "appstreamcli validate-tree $root: $output"
    log "ok - appstreamcli validate-tree: $(tail -n 1 <<<"$output")"
    python3 "$desktop_dir/desktop_metadata.py" check-tree "$root/usr/share" "$root/usr/bin" ||
        fail "the installed desktop files do not fit together"
}
