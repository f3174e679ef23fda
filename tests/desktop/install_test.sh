#!/usr/bin/env bash
# `cmake --install` puts the program, its desktop entry, its icons and its AppStream metadata
# under the prefix, where desktops and software centres look for them, and the installed tree
# validates.
#   install_test.sh <build dir> <work dir> <resources dir>
source "$(dirname "$0")/../blackbox/x_session.sh" "$2"
source "$(dirname "$0")/validate.sh"
build_dir="$1"
resources="$3"

cmake --install "$build_dir" --prefix "$work_dir/usr" >"$work_dir/install.log" 2>&1 ||
    fail "cmake --install: $(cat "$work_dir/install.log")"

for source in "$resources"/*.metainfo.xml; do
    installed="$work_dir/usr/share/metainfo/$(basename "$source")"
    cmp -s "$source" "$installed" || fail "$installed is missing or differs from $source"
    log "ok - installed share/metainfo/$(basename "$source")"
done
validate_installed_tree "$work_dir"
