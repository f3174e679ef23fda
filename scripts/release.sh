#!/usr/bin/env bash
# Builds the release of radix on this machine's Debian release into one folder, with the
# SHA256SUMS of its files:
#   radix_<version>_<arch>.deb      the Debian package for this release (scripts/build-deb.sh)
#   radix-<version>-win32.zip       radix.exe and its notes (scripts/build-windows.sh)
#   radix-<version>-web.zip         the web page's site as cmake --install puts it, for any
#                                   static server (scripts/build-web.sh)
#   scripts/release.sh [release-dir]        (default build-dist)
# Each artifact is the same bytes from every build of the same sources, in whatever folder and
# at whatever time (tests/release/reproducible_test.sh builds it twice and compares): the time
# every one of them carries is SOURCE_DATE_EPOCH, else the last commit's (see
# cmake/RadixSourceDate.cmake). The package's maintainer comes from DEBFULLNAME and DEBEMAIL, as
# for scripts/build-deb.sh. The build folders stay in <release-dir>/builds, and the installed
# site in <release-dir>/builds/web-site.
set -euo pipefail
cd "$(dirname "$0")/.."

release="${1:-build-dist}"
version="$(sed -n 's/^project(radix VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)"
release_date="$(sed -n 's/^set(RADIX_RELEASE_DATE \([0-9-]*\))$/\1/p' CMakeLists.txt)"
builds="$release/builds"
mkdir -p "$builds"
rm -f "$release"/*.deb "$release"/*.zip "$release/SHA256SUMS"

echo "=== the Debian package"
package="$(scripts/build-deb.sh "$builds/deb" | tail -n 1)"
cp "$package" "$release/"

echo "=== radix.exe"
scripts/build-windows.sh --no-tests "$builds/win32"
cp "$builds/win32/radix-$version-win32.zip" "$release/"

echo "=== the web page"
scripts/build-web.sh --no-tests "$builds/web"
# The site as cmake --install puts it, which is the page's own files with their compressed twins
# and nothing of the build around them; its files in the order of their names.
site="$builds/web-site"
rm -rf "$site"
cmake --install "$builds/web" --prefix "$site" >/dev/null
entries=()
while IFS= read -r name; do
    entries+=("radix-$version-web/$name=$site/$name")
done < <(cd "$site" && find . -type f -printf '%P\n' | LC_ALL=C sort)
[[ -f "$site/radix.html" ]] || {
    echo "$0: the web build installed no radix.html into $site" >&2
    exit 1
}
python3 cmake/make_zip.py --as-is "$release/radix-$version-web.zip" "$release_date" "${entries[@]}"

(cd "$release" && sha256sum -- *.deb *.zip >SHA256SUMS)
echo "=== $release"
cat "$release/SHA256SUMS"
