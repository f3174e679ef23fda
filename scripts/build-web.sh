#!/usr/bin/env bash
# Builds radix for a web browser with emscripten: <build-dir>/ui/radix.html with radix.js,
# radix.wasm and what the page needs beside them (its style, its start-up script, the icon and the
# window's fonts), for any static web server (python3 -m http.server, say).
#   scripts/build-web.sh [build-dir]      (default build-dir: build-web)
# With it comes the program built with a broken form description, which the browser tests start.
set -euo pipefail
cd "$(dirname "$0")/.."

build="${1:-build-web}"

for tool in emcmake emcc node cmake ninja; do
    if ! command -v "$tool" >/dev/null; then
        echo "$0: $tool is missing; scripts/install-deps.sh test installs it" >&2
        exit 1
    fi
done
# emscripten's own JavaScript tools need acorn, which Debian keeps in its shared folder of node
# modules; a node that is not Debian's does not look there.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

emcmake cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=MinSizeRel -DRADIX_BACKEND=web \
    -DRADIX_WERROR=ON -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build" -j "${RADIX_BUILD_JOBS:-$(nproc)}"
for file in radix.html radix.js radix.wasm; do
    echo "$build/ui/$file: $(stat -c %s "$build/ui/$file") bytes"
done
