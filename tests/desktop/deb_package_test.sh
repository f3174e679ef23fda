#!/usr/bin/env bash
# The Debian package as scripts/build-deb.sh builds it from this tree: lintian, when it is
# installed, finds no error and no warning in it; its control data names the program and every
# package it needs (the shared libraries' packages from dpkg-shlibdeps, with versions, and what
# the program loads at run time without linking) or would like; it holds the program, built
# with Debian's hardening and without a run path, its manual page, copyright file and
# changelog, the desktop entry, every icon and the AppStream metadata, and nothing else; apt
# can install it on this system; dpkg installs it; and the installed program answers
# --version without a display and, started as the desktop entry says, maps its window,
# converts a number and exits with 0 when the window is closed.
#   deb_package_test.sh <source dir> <work dir> <version> <resources dir> <application id>
source "$(dirname "$0")/../blackbox/x_session.sh" "$2"
source "$(dirname "$0")/../blackbox/form_layout.sh"
source "$(dirname "$0")/validate.sh"
source_dir="$(cd "$1" && pwd)"
version="$3"
resources="$(cd "$4" && pwd)"
app_id="$5"

# --- The package -----------------------------------------------------------------------

# The test is the package's maintainer here; .invalid is a name that is nobody's address. The
# build shares the machine with the other tests, so it takes a few cores only.
DEBFULLNAME="radix package test" DEBEMAIL="package-test@radix.invalid" CMAKE_BUILD_PARALLEL_LEVEL=4 \
    "$source_dir/scripts/build-deb.sh" "$work_dir/build" >"$work_dir/build.log" 2>&1 ||
    fail "scripts/build-deb.sh: $(tail -n 30 "$work_dir/build.log")"
architecture="$(dpkg --print-architecture)"
package="$(tail -n 1 "$work_dir/build.log")"
expect_equal "the package built" "$work_dir/build/package/radix_${version}_$architecture.deb" \
    "$package"
[[ -f "$package" ]] || fail "no $package"

# lintian as Debian's archive runs it, and more: what it calls an error or a warning fails the
# test; informational and pedantic notes are shown. Run as root it adds a note of its own.
if command -v lintian >/dev/null; then
    lintian --pedantic --display-experimental "$package" >"$work_dir/lintian.log" 2>&1 || true
    grep -v '^running with root privileges' "$work_dir/lintian.log" >"$work_dir/lintian.tags" ||
        true
    if grep -Eq '^[EW]: ' "$work_dir/lintian.tags"; then
        fail "lintian: $(cat "$work_dir/lintian.tags")"
    fi
    if grep -Evq '^[IPXO]: ' "$work_dir/lintian.tags" && [[ -s "$work_dir/lintian.tags" ]]; then
        fail "lintian did not run through: $(cat "$work_dir/lintian.log")"
    fi
    log "ok - lintian: no error, no warning$(sed 's/^/; /' "$work_dir/lintian.tags" | tr -d '\n')"
else
    log "lintian is not installed: the package is not checked by it"
fi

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
    "fonts-wine read at run time: the window's font"
)
names="$(tr ',|' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')"
# A library package may carry the suffix t64: Debian 13 renamed those whose interface holds a
# time_t when it became 64 bits wide (libqt6core6 is libqt6core6t64 there).
for row in "${dependency_rows[@]}"; do
    read -r name why <<<"$row"
    grep -qxF -e "$name" -e "${name}t64" <<<"$names" || fail "Depends lacks $name ($why)"
done
# Versions are what dpkg-shlibdeps adds, from the symbols the program uses.
[[ "$depends" =~ libqt6widgets6(t64)?\ \(\>=\ [0-9] ]] ||
    fail "Depends has no version of libqt6widgets6"
development="$(grep -- '-dev$' <<<"$names" || true)"
[[ -z "$development" ]] || fail "Depends names development packages: $development"
log "ok - Depends names every package the program needs, with the libraries' versions"
# The Wayland plugin only gives native windows in a session that has XWayland anyway.
expect_equal "Recommends" qt6-wayland "$(field Recommends)"

# Contents: the program, its desktop entry, each icon and the metadata, all under /usr, and no
# other program (no test executable) beside it.
dpkg-deb --contents "$package" | awk '{ print $6 }' >"$work_dir/contents"
expected=(./usr/bin/radix "./usr/share/applications/$app_id.desktop"
    ./usr/share/man/man1/radix.1.gz ./usr/share/doc/radix/copyright
    ./usr/share/doc/radix/changelog.gz "./usr/share/icons/hicolor/scalable/apps/$app_id.svg")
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

# The program as Debian builds programs: position-independent, its relocations read-only and
# bound at start (RELRO, BIND_NOW), its string and memory calls checked (_FORTIFY_SOURCE), and
# no run path, so that only the system's libraries are loaded.
unpacked="$work_dir/unpacked"
dpkg-deb --extract "$package" "$unpacked"
dynamic="$(readelf --dynamic --wide "$unpacked/usr/bin/radix")"
! grep -Eq '\((RPATH|RUNPATH)\)' <<<"$dynamic" ||
    fail "the program has a run path: $(grep -E 'RPATH|RUNPATH' <<<"$dynamic")"
grep -Eq '\(FLAGS_1\).*\bNOW\b.*\bPIE\b' <<<"$dynamic" ||
    fail "the program is not a PIE bound now: $(grep FLAGS <<<"$dynamic")"
segments="$(readelf --program-headers --wide "$unpacked/usr/bin/radix")"
grep -q GNU_RELRO <<<"$segments" || fail "the program has no RELRO segment"
symbols="$(readelf --dyn-syms --wide "$unpacked/usr/bin/radix")"
grep -q '__[a-z0-9_]*_chk@' <<<"$symbols" || fail "the program calls no checked (fortified) function"
log "ok - the program is hardened as Debian builds programs, and has no run path"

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

status=0
answer="$(env -u DISPLAY -u WAYLAND_DISPLAY "$root/usr/bin/radix" --version)" || status=$?
expect_equal "exit status of the installed radix --version without a display" 0 "$status"
expect_equal "its first line" "radix $version" "$(head -n 1 <<<"$answer")"

session_start
# As a launcher starts it: the desktop entry's command, looked up on the PATH.
launch="$(python3 "$desktop_dir/desktop_metadata.py" exec "$root/usr/share/applications/$app_id.desktop")"
read -r -a command_words <<<"$launch"
program_start env PATH="$root/usr/bin:$PATH" "${command_words[@]}"
window="$(wait_for_window "$main_caption")"
expect_equal "the running program" "$root/usr/bin/radix" "$(readlink "/proc/$program_pid/exe")"
log "ok - the installed program mapped its window, titled '$main_caption'"

wm_class="$(xprop -id "$window" -notype WM_CLASS | sed -n 's/^WM_CLASS = "[^"]*", "\(.*\)"$/\1/p')"
startup_class="$(sed -n 's/^StartupWMClass=//p' "$root/usr/share/applications/$app_id.desktop")"
expect_equal "the window class the desktop entry expects" "$startup_class" "$wm_class"

type_text 255
click_at "$window" $button1_x $button1_y
expect_equal "Edit2 after Button1 on 255" 11111111 "$(read_field "$window" $edit2_x $edit2_y)"

keys alt+F4
program_wait_exit
expect_equal "exit code after Alt+F4" 0 "$program_status"
