#!/usr/bin/env bash
# Makes the web page's screenshots in docs/screenshots: the window at 96, 120, 144 and 192 ppi
# (web-<ppi>ppi.png) and the error box at 96 ppi (web-error-box.png), taken by the browser tests
# that check them, from a build of scripts/build-web.sh.
#   scripts/make-web-screenshots.sh [build-dir]      (default build-dir: build-web)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build-web}"
shots="$(mktemp -d)"
trap 'rm -rf "$shots"' EXIT
RADIX_SCREENSHOTS="$shots" python3 tests/web/browser_test.py "$build/ui" \
    LayoutTest ErrorBoxTest.test_the_box_is_modal_and_gives_the_focus_back
for name in web-96ppi web-120ppi web-144ppi web-192ppi web-error-box; do
    cp "$shots/$name.png" docs/screenshots/
    echo "docs/screenshots/$name.png"
done
