#!/usr/bin/env bash
# The Debian package that CPack builds from this tree: its control data names the program and
# every package it needs (the shared libraries' packages from dpkg-shlibdeps, with versions,
# and what the program loads at run time without linking); it holds the program, the desktop
# entry, every icon and the AppStream metadata, and nothing else; apt can install it on this
# system; dpkg installs it; and the installed program, started as the desktop entry says, maps
# its window, converts a number and exits with 0 when the window is closed.
#   deb_package_test.sh <build dir> <work dir> <version> <resources dir>
source "$(dirname "$0")/../blackbox/x_session.sh" "$2"
source "$(dirname "$0")/../blackbox/form_layout.sh"
source "$(dirname "$0")/validate.sh"
build_dir="$(cd "$1" && pwd)"
version="$3"
resources="$(cd "$4" && pwd)"

# --- The package -----------------------------------------------------------------------

cpack --config "$build_dir/CPackConfig.cmake" -B "$work_dir/package" >"$work_dir/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work_dir/cpack.log")"
architecture="$(dpkg --print-architecture)"
package="$work_dir/package/radix_${version}_$architecture.deb"
[[ -f "$package" ]] || fail "cpack made no $(basename "$package"): $(ls "$work_dir/package")"
log "ok - cpack built $(basename "$package")"

field() { dpkg-deb --field "$package" "$1"; }
expect_equal "Package" radix "$(field Package)"
expect_equal "Version" "$version" "$(field Version)"
expect_equal "Architecture" "$architecture" "$(field Architecture)"
[[ "$(field Maintainer)" == *@* ]] || fail "no maintainer's address: '$(field Maintainer)'"

# Dependencies: each row is a package that must be named, and why.
depends="$(field Depends)"
log "Depends: $depends"
dependency_rows=(
    "libqt6widgets6 linked: the widgets"
    "libqt6gui6 linked, and holds the X11 platform plugin"
    "libqt6core6 linked"
    "libstdc++6 linked"
    "libc6 linked"
    "qt6-wayland loaded at run time: the Wayland platform plugin"
    "fonts-wine read at run time: the window's font"
)
names="$(tr ',|' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')"
for row in "${dependency_rows[@]}"; do
    read -r name why <<<"$row"
    grep -qx "$name" <<<"$names" || fail "Depends lacks $name ($why)"
done
# Versions are what dpkg-shlibdeps adds, from the symbols the program uses.
[[ "$depends" =~ libqt6widgets6\ \(\>=\ [0-9] ]] || fail "Depends has no version of libqt6widgets6"
development="$(grep -- '-dev$' <<<"$names" || true)"
[[ -z "$development" ]] || fail "Depends names development packages: $development"
log "ok - Depends names every package the program needs, with the libraries' versions"

# Contents: the program, its desktop entry, each icon and the metadata, all under /usr, and no
# other program (no test executable) beside it.
dpkg-deb --contents "$package" | awk '{ print $6 }' >"$work_dir/contents"
expected=(./usr/bin/radix ./usr/share/applications/radix.desktop)
for icon in "$resources"/icons/hicolor/*/apps/*.png; do
    expected+=("./usr/share/icons/${icon#"$resources/icons/"}")
done
for metainfo in "$resources"/*.metainfo.xml; do
    expected+=("./usr/share/metainfo/$(basename "$metainfo")")
done
for path in "${expected[@]}"; do
    grep -qxF "$path" "$work_dir/contents" || fail "the package lacks $path"
done
stray="$(grep -v '^\./usr/' "$work_dir/contents" | grep -vx '\./' || true)"
[[ -z "$stray" ]] || fail "the package installs outside /usr: $stray"
programs="$(grep '^\./usr/bin/.' "$work_dir/contents")"
expect_equal "the programs in the package" ./usr/bin/radix "$programs"
log "ok - the package holds the program, its desktop entry, ${#expected[@]} files in all"

# --- Installing ------------------------------------------------------------------------

# apt resolves the dependencies against this system, as `apt install ./radix_*.deb` would.
apt-get install --simulate "$package" >"$work_dir/apt.log" 2>&1 ||
    fail "apt-get install --simulate: $(cat "$work_dir/apt.log")"
grep -q "^Inst radix ($version " "$work_dir/apt.log" ||
    fail "apt would not install radix: $(cat "$work_dir/apt.log")"
if grep -q '^Remv ' "$work_dir/apt.log"; then
    fail "installing radix would remove packages: $(grep '^Remv ' "$work_dir/apt.log")"
fi
log "ok - apt can install the package here: $(grep "^Inst radix" "$work_dir/apt.log")"

# dpkg itself installs it, into a root of the test's own with a database of its own, which
# knows none of the dependencies that apt has just checked.
root="$work_dir/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
: >"$root/var/lib/dpkg/status"
dpkg --root="$root" --force-not-root --force-depends --log=/dev/null -i "$package" \
    >"$work_dir/dpkg.log" 2>&1 || fail "dpkg -i: $(cat "$work_dir/dpkg.log")"
status="$(dpkg --root="$root" --status radix | sed -n 's/^Status: //p')"
expect_equal "dpkg's status of radix" "install ok installed" "$status"
validate_installed_tree "$root"

# --- Starting the installed program ----------------------------------------------------

session_start
# As a launcher starts it: the desktop entry's command, looked up on the PATH.
launch="$(python3 "$desktop_dir/desktop_metadata.py" exec "$root/usr/share/applications/radix.desktop")"
read -r -a command_words <<<"$launch"
program_start env PATH="$root/usr/bin:$PATH" "${command_words[@]}"
window="$(wait_for_window "$main_caption")"
expect_equal "the running program" "$root/usr/bin/radix" "$(readlink "/proc/$program_pid/exe")"
log "ok - the installed program mapped its window, titled '$main_caption'"

wm_class="$(xprop -id "$window" -notype WM_CLASS | sed -n 's/^WM_CLASS = "[^"]*", "\(.*\)"$/\1/p')"
startup_class="$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/radix.desktop")"
expect_equal "the window class the desktop entry expects" "$startup_class" "$wm_class"

type_text 255
click_at "$window" $button1_x $button1_y
expect_equal "Edit2 after Button1 on 255" 11111111 "$(read_field "$window" $edit2_x $edit2_y)"

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
