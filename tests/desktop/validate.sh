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
#
# One warning is accepted. The project has no home page and its metadata names none rather
# than pretend to one; AppStream 1.0 and later warn on that (url-homepage-missing), 0.16 does
# not. Every other error or warning fails. The issues are read from appstreamcli's text report,
# one per line as "X: <component>:<line>: <tag> [<hint>]", indented under each file's name by
# validate-tree; 0.16 and 1.0 both write them so.
accepted_appstream_warning=url-homepage-missing

# <what it checked> <appstreamcli and its arguments...>
appstream_check()
{
    local what="$1" output status=0 issues unaccepted
    shift
    output="$("$@" 2>&1)" || status=$?
    issues="$(grep -E '^ *[EW]: ' <<<"$output" || true)"
    unaccepted="$(grep -Ev "^ *W: [^ ]+ $accepted_appstream_warning( |\$)" <<<"$issues" || true)"
    if [[ -n "$unaccepted" ]] || { ((status != 0)) && [[ -z "$issues" ]]; }; then
        fail "$what: $output"
    fi
    log "ok - $what: $(tail -n 1 <<<"$output")${issues:+ (accepted: the project has no home page)}"
}

validate_metainfo()
{
    local file="$1"
    appstream_check "appstreamcli validate $(basename "$file")" \
        appstreamcli validate --pedantic --no-net --explain "$file"
}

# An installed tree (<root>/usr/...): every desktop entry and metadata file in it validates,
# the tree as a whole validates (the desktop entry each metadata file launches is there), and
# metadata, desktop entry, icons and program name each other.
validate_installed_tree()
{
    local root="$1" file
    for file in "$root"/usr/share/applications/*.desktop; do
        validate_desktop_entry "$file"
    done
    for file in "$root"/usr/share/metainfo/*.metainfo.xml; do
        validate_metainfo "$file"
    done
    appstream_check "appstreamcli validate-tree" appstreamcli validate-tree --no-net --explain "$root"
    python3 "$desktop_dir/desktop_metadata.py" check-tree "$root/usr/share" "$root/usr/bin" ||
        fail "the installed desktop files do not fit together"
}
