#!/usr/bin/env bash
# The desktop entry and the AppStream metadata as they are in the source tree pass their
# validators.
#   metadata_test.sh <resources dir> <work dir>
source "$(dirname "$0")/../blackbox/x_session.sh" "$2"
source "$(dirname "$0")/validate.sh"
resources="$1"

validate_desktop_entry "$resources/radix.desktop"
metainfo=("$resources"/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f "${metainfo[0]}" ]] ||
    fail "expected one metadata file in $resources, found: ${metainfo[*]}"
validate_metainfo "${metainfo[0]}"
