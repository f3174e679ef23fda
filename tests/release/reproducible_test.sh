#!/usr/bin/env bash
# Anyone can rebuild the release bit for bit: two copies of these sources, in two folders of
# different names and depths, each released by scripts/release.sh one after the other (so at
# different times, in different build paths), give the same bytes for every artifact: the
# Debian package, the Windows zip and the web page's zip, which is the site as installed.
#   reproducible_test.sh [work-dir]       (default build-reproducible, made anew)
# The sources are the checkout's files as they stand, committed or not; the time both copies
# carry is that of the checkout's last commit, as a clone would give it.
set -euo pipefail
cd "$(dirname "$0")/../.."
source_dir="$(pwd)"
work="${1:-build-reproducible}"
rm -rf "$work"
mkdir -p "$work"
work="$(cd "$work" && pwd)"

if [[ -z "${SOURCE_DATE_EPOCH:-}" ]] && git -C "$source_dir" rev-parse --git-dir >/dev/null 2>&1; then
    SOURCE_DATE_EPOCH="$(git -C "$source_dir" log -1 --format=%ct)"
    export SOURCE_DATE_EPOCH
fi
export DEBFULLNAME="radix reproducibility test" DEBEMAIL="reproducible@radix.invalid"

copies=("$work/first" "$work/second/one/level/deeper")
for copy in "${copies[@]}"; do
    mkdir -p "$copy"
    (cd "$source_dir" && git ls-files -z --cached --others --exclude-standard |
        xargs -0 cp --parents -t "$copy")
    echo "=== releasing the copy in $copy"
    "$copy/scripts/release.sh" "$copy/build-dist" >"$copy.log" 2>&1 || {
        tail -n 30 "$copy.log" >&2
        echo "FAIL: scripts/release.sh failed in $copy (see $copy.log)"
        exit 1
    }
    cat "$copy/build-dist/SHA256SUMS"
done

first="${copies[0]}/build-dist" second="${copies[1]}/build-dist"
artifacts="$(cut -d' ' -f3 "$first/SHA256SUMS")"
[[ "$(wc -l <<<"$artifacts")" -eq 3 ]] ||
    { echo "FAIL: the release holds $(wc -l <<<"$artifacts") files, not 3: $artifacts"; exit 1; }
failures=0
for artifact in $artifacts; do
    if cmp -s "$first/$artifact" "$second/$artifact"; then
        echo "ok - $artifact is the same bytes from both folders"
    else
        failures=$((failures + 1))
        echo "FAIL - $artifact differs between the two folders"
        if [[ "$artifact" == *.zip ]]; then
            diff <(unzip -lv "$first/$artifact") <(unzip -lv "$second/$artifact") | head -n 20 || true
        else
            diff <(dpkg-deb --contents "$first/$artifact") \
                <(dpkg-deb --contents "$second/$artifact") | head -n 20 || true
        fi
    fi
done
# The web zip is the site exactly as cmake --install puts it: the same files, the same bytes.
web_zip="$(grep -o 'radix-[^ ]*-web[.]zip' <<<"$artifacts")"
unpacked="$work/unpacked-web"
mkdir -p "$unpacked"
unzip -q "$first/$web_zip" -d "$unpacked"
if diff -r "$unpacked/${web_zip%.zip}" "$first/builds/web-site" >/dev/null; then
    echo "ok - $web_zip holds the installed site and nothing else"
else
    failures=$((failures + 1))
    echo "FAIL - $web_zip is not the installed site:"
    diff -r "$unpacked/${web_zip%.zip}" "$first/builds/web-site" | head -n 20 || true
fi
if ((failures > 0)); then
    exit 1
fi
rm -rf "$work"
echo "ok: all 3 artifacts of the release are the same bytes from two folders"
