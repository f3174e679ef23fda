#!/usr/bin/env bash
# The desktop entry and the AppStream metadata as they are in the source tree pass their
# validators, bear the program's one name, give its licence and its current release, and point
# to no address: the project has none.
#   metadata_test.sh <resources dir> <work dir> <application id> <version> <release date>
source "$(dirname "$0")/../blackbox/x_session.sh" "$2"
source "$(dirname "$0")/validate.sh"
resources="$1"
app_id="$3"
version="$4"
release_date="$5"

validate_desktop_entry "$resources/$app_id.desktop"
metainfo=("$resources"/*.metainfo.xml)
[[ ${#metainfo[@]} -eq 1 && -f "${metainfo[0]}" ]] ||
    fail "expected one metadata file in $resources, found: ${metainfo[*]}"
expect_equal "the metadata file" "$resources/$app_id.metainfo.xml" "${metainfo[0]}"
validate_metainfo "${metainfo[0]}"

python3 - "${metainfo[0]}" "$app_id" "$version" "$release_date" <<'PYTHON' || fail "the metadata"
import sys
import xml.etree.ElementTree as ElementTree

path, app_id, version, date = sys.argv[1:]
component = ElementTree.parse(path).getroot()
found = {
    "id": component.findtext("id"),
    "project_license": component.findtext("project_license"),
    "releases": [
        (release.get("version"), release.get("date"))
        for release in component.findall("releases/release")
    ],
}
wanted = {"id": app_id, "project_license": "MIT", "releases": [(version, date)]}
for key, value in wanted.items():
    if found[key] != value:
        sys.exit(f"FAIL: {key} is {found[key]!r}, expected {value!r}")
description = " ".join(component.find("description").itertext())
if "Russian" not in description:
    sys.exit("FAIL: the description does not say that the window is in Russian")
print(f"ok - the metadata names {app_id}, the licence MIT and the release {version} of {date}")
PYTHON

# An address the project cannot serve would point nowhere; a placeholder domain pretends to one.
for file in "${metainfo[0]}" "$resources/$app_id.desktop"; do
    addresses="$(grep -Eo '(https?|ftp)://[^"<> ]*|[^ <>"]*@[a-z0-9.-]+\.[a-z]+|example\.(org|com|net)' "$file" || true)"
    [[ -z "$addresses" ]] || fail "$(basename "$file") names addresses: $addresses"
done
log "ok - neither file names an address"
