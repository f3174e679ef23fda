#!/usr/bin/env bash
# Installs the Debian/Ubuntu packages radix needs, and only those that are missing.
#   scripts/install-deps.sh run    what building and starting the program needs
#   scripts/install-deps.sh test   that, plus what every target and every test needs
set -euo pipefail

profile="${1:-test}"

run_packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev qt6-qpa-plugins libgl-dev libxcb1-dev libx11-dev
    qt6-wayland           # native windows in a Wayland session
    fonts-wine            # the window's font, "MS Sans Serif"
    fonts-dejavu-core     # a sans font for the error boxes and anything else Qt draws
)
test_packages=(
    libgtest-dev libbenchmark-dev
    clang libclang-rt-dev # libFuzzer and clang's sanitizers
    llvm                  # llvm-symbolizer: without it the sanitizers warn on standard error at
                          # every stack they look at, which the black-box tests take for output
    xvfb xauth openbox xdotool x11-utils
    x11-apps wmctrl xclip python3 # the black-box tests: xwd, wmctrl, xclip, the image reader
    x11-xkb-utils                 # setxkbmap, for typing on a Russian layout
    at-spi2-core dbus-daemon libglib2.0-bin python3-gi gir1.2-atspi-2.0 # a screen reader's view
    python3-xlib # the X11 conformance driver: the window manager's ping, to know the program is idle
    weston                        # a Wayland compositor for the Wayland session tests
    desktop-file-utils appstream  # checks of the desktop entry and the metadata
    dpkg-dev file                 # the Debian package: CPack's dependency list (dpkg-shlibdeps)
    unzip                         # the release's reproducibility test lists a zip that differs
    lintian                       # the Debian package as Debian's archive checks it
    libfribidi-dev                # the bidi algorithm itself, to check the error box's text
    # The Windows build and its tests under Wine: the 32-bit cross compiler in both thread models
    # (posix for the tests, win32 for the program, which then runs on Windows XP), GoogleTest's
    # sources to cross-build it, and Wine with its 32-bit half.
    g++-mingw-w64-i686-posix g++-mingw-w64-i686-win32 mingw-w64-i686-dev googletest wine
    wine32:i386
    locales # localedef: the Wine tests make a Russian locale of their own
    # The web build and its tests: emscripten (with node), fontTools to make the page's fonts from
    # the bitmap strikes, and Chromium to run the page in.
    emscripten nodejs python3-fonttools chromium
    brotli # the site's files compressed beside them, for servers that send those
)

case "$profile" in
run) wanted=("${run_packages[@]}") ;;
test) wanted=("${run_packages[@]}" "${test_packages[@]}") ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

# wine32 is an i386 package, which dpkg takes only once the architecture is known to it.
needs_i386=false
if [[ "$profile" == test ]] && ! dpkg --print-foreign-architectures | grep -qx i386; then
    needs_i386=true
fi

missing=()
for package in "${wanted[@]}"; do
    status="$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null || true)"
    [[ "$status" == installed ]] || missing+=("$package")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

sudo=()
if [[ "$(id -u)" -ne 0 ]]; then
    sudo=(sudo)
fi
# Through env, as sudo passes on none of the caller's environment.
apt_get=("${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get)
echo "Missing ${#missing[@]} of the ${#wanted[@]} packages the '$profile' profile needs:"
echo "  ${missing[*]}"
if [[ "$needs_i386" == true ]]; then
    echo "Adding the i386 architecture, which wine32 needs"
    "${sudo[@]}" dpkg --add-architecture i386
fi
echo "Reading the package lists (apt-get update)"
"${apt_get[@]}" update -q
# apt-get's own progress follows: what it fetches, then each package as it is unpacked and set
# up, one line a step.
with_dependencies="$(apt-get install -s --no-install-recommends "${missing[@]}" 2>/dev/null |
    grep -c '^Inst ' || true)"
echo "Installing them: ${with_dependencies:-?} packages with their dependencies"
"${apt_get[@]}" install -y -q --no-install-recommends "${missing[@]}"
