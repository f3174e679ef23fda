#!/usr/bin/env bash
# Builds the Debian package of radix: the program with the compiler and linker flags that Debian
# builds its own packages with (dpkg-buildflags, every hardening feature on), then CPack's .deb.
#   scripts/build-deb.sh [build-dir]      (default build-deb)
# The maintainer is the one who builds it: DEBFULLNAME and DEBEMAIL give the name and address,
# as for Debian's own tools. The last line printed is the package's path.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-deb}"

for tool in cmake ninja cpack dpkg-buildflags dpkg-shlibdeps gzip appstreamcli; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing; scripts/install-deps.sh test installs it" >&2
        exit 1
    fi
done

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
mkdir -p "$build"
# The package is the same bytes from every build of the same sources: no folder's name in the
# program (each one the build knows is mapped to "."), and every member of the package dated
# the same time (SOURCE_DATE_EPOCH, which cpack reads; cmake/RadixSourceDate.cmake picks it).
path_maps="-ffile-prefix-map=$(pwd)=. -ffile-prefix-map=$(cd "$build" && pwd)=."
# The build type None adds nothing of CMake's own to Debian's flags, as debhelper does it.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=None -DRADIX_BACKEND=qt -DBUILD_TESTING=OFF \
    -DRADIX_BUILD_BENCHMARKS=OFF -DRADIX_BUILD_FUZZERS=OFF -DRADIX_SANITIZE=OFF \
    -DCMAKE_CXX_FLAGS="$(flags CPPFLAGS) $(flags CXXFLAGS) $path_maps" \
    -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)" >/dev/null
cmake --build "$build"
SOURCE_DATE_EPOCH="$(sed -n 's/^RADIX_SOURCE_DATE_EPOCH:INTERNAL=//p' "$build/CMakeCache.txt")"
export SOURCE_DATE_EPOCH
cpack --config "$build/CPackConfig.cmake" -B "$build/package" >"$build/cpack.log" 2>&1 || {
    cat "$build/cpack.log" >&2
    exit 1
}
package="$build/package/radix_$(sed -n 's/^project(radix VERSION \([^ ]*\) .*/\1/p' CMakeLists.txt)_$(dpkg --print-architecture).deb"
[[ -f "$package" ]] || {
    echo "$0: cpack made no $package" >&2
    exit 1
}
echo "$package"
