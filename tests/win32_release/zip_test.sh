#!/usr/bin/env bash
# The Windows zip: the four files in their order, radix.exe as it was built, the licence with
# Windows' line ends, every entry dated the release day; and made again, twice, the same bytes
# as the build's own.
#   zip_test.sh <work dir> <zip> <release date> <radix.exe> <LICENSE> <command>... -- <entries>...
set -euo pipefail
work_dir="$1" zip="$2" date="$3" exe="$4" licence="$5"
shift 5
command=()
while [[ "$1" != -- ]]; do
    command+=("$1")
    shift
done
shift
entries=("$@")
rm -rf "$work_dir"
mkdir -p "$work_dir"
fail() { printf 'FAIL: %s\n' "$*" >&2; exit 1; }

[[ -f "$zip" ]] || fail "the build made no $zip"
python3 - "$zip" "$date" "$exe" "$licence" <<'PYTHON' || fail "the contents of $(basename "$zip")"
import sys
import zipfile

path, date, exe, licence = sys.argv[1:]
wanted = ["radix.exe", "README.txt", "LICENSE.txt", "THIRD-PARTY-NOTICES.txt"]
with zipfile.ZipFile(path) as archive:
    names = archive.namelist()
    if names != wanted:
        sys.exit(f"FAIL: the zip holds {names}, expected {wanted}")
    day = tuple(int(part) for part in date.split("-"))
    for info in archive.infolist():
        if info.date_time[:3] != day or info.extra:
            sys.exit(f"FAIL: {info.filename} is dated {info.date_time} with extra {info.extra!r}")
    with open(exe, "rb") as file:
        if archive.read("radix.exe") != file.read():
            sys.exit("FAIL: radix.exe in the zip is not the one built")
    with open(licence, "rb") as file:
        if archive.read("LICENSE.txt") != file.read().replace(b"\n", b"\r\n"):
            sys.exit("FAIL: LICENSE.txt is not the licence with Windows' line ends")
    readme = archive.read("README.txt").decode("ascii")
    for words in ("needs nothing installed", "Windows Vista", "MIT License"):
        if words not in readme:
            sys.exit(f"FAIL: README.txt does not say '{words}'")
print(f"ok - the zip holds {', '.join(names)}, dated {date}")
PYTHON

# The build made its zip earlier; a time or an owner of the moment would differ now.
for run in 1 2; do
    "${command[@]}" "$work_dir/again-$run.zip" "$date" "${entries[@]}"
    cmp "$zip" "$work_dir/again-$run.zip" || fail "made again ($run), the zip differs"
done
echo "ok - made twice more, the zip is the same $(stat -c %s "$zip") bytes"
