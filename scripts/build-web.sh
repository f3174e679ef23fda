#!/usr/bin/env bash
# Builds radix for a web browser with emscripten: <build-dir>/ui/radix.html with radix.js,
# radix.wasm and what the page needs beside them (its style, its start-up script, the icon and the
# window's fonts), for any static web server (python3 -m http.server, say).
#   scripts/build-web.sh [--no-tests] [build-dir]      (default build-dir: build-web)
# Unless told otherwise the tests come too: the portable ones, which ctest runs under node, and
# the browser tests with the program built on a broken form description beside radix.html.
set -euo pipefail
cd "$(dirname "$0")/.."

tests=ON build=build-web
for argument in "$@"; do
    case "$argument" in
    --no-tests) tests=OFF ;;
    *) build="$argument" ;;
    esac
done

for tool in em-config emcc node cmake ninja; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing; scripts/install-deps.sh test installs it" >&2
        exit 1
    fi
done
# emscripten's own JavaScript tools need acorn, which Debian keeps in its shared folder of node
# modules; a node that is not Debian's does not look there.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# emscripten's toolchain, with node as the tests' emulator. Not through emcmake, which gives node
# a flag that node 20 refuses; and without node's own fetch(), which cannot read the file path
# that emscripten 3.1.6 hands it for the .wasm beside the test.
toolchain="$(em-config EMSCRIPTEN_ROOT)/cmake/Modules/Platform/Emscripten.cmake"
cmake -S . -B "$build" -G Ninja --toolchain "$toolchain" \
    -DCMAKE_CROSSCOMPILING_EMULATOR="$(command -v node);--no-experimental-fetch" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DRADIX_BACKEND=web -DRADIX_WERROR=ON -DBUILD_TESTING="$tests" \
    >/dev/null
cmake --build "$build" -j "${RADIX_BUILD_JOBS:-$(nproc)}"
for file in radix.html radix.js radix.wasm; do
    echo "$build/ui/$file: $(stat -c %s "$build/ui/$file") bytes"
done
