#!/usr/bin/env bash
# Runs the test command as a newcomer meets it: on a freshly bootstrapped minimal Debian root
# with only git added, in a clean clone of this repository's committed HEAD, with CI=true and
# nothing on standard input. Packages left on the developer's machine cannot hide a missing
# install step there. Root only (debootstrap, mount, chroot); not part of the test command.
#   scripts/fresh-root-test.sh [RELEASE [root-dir]]
# RELEASE is bookworm (Debian 12) or trixie (Debian 13), by default this machine's own; the root
# is made anew each run, by default in build-fresh-root-RELEASE.
# Environment: RADIX_DEBIAN_MIRROR (default http://deb.debian.org/debian) and
# RADIX_DEBIAN_SECURITY_MIRROR (default: debian-security beside it); RADIX_KEEP_ROOT=1 keeps the
# root afterwards for a look inside (its mounts are always undone).
set -euo pipefail
cd "$(dirname "$0")/.."

if [[ "$(id -u)" -ne 0 ]]; then
    echo "$0: needs root (debootstrap, mount and chroot)" >&2
    exit 2
fi
machine_release="$(. /etc/os-release 2>/dev/null && echo "${VERSION_CODENAME:-}")"
release="${1:-${machine_release:-bookworm}}"
case "$release" in
bookworm | trixie) ;;
*)
    echo "$0: the release is bookworm or trixie, not '$release'" >&2
    exit 2
    ;;
esac
root="${2:-build-fresh-root-$release}"
mirror="${RADIX_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
repository="$(pwd)"
started=$SECONDS
step() { printf '\n=== fresh root: %s (%d s so far)\n' "$1" "$((SECONDS - started))"; }

if ! command -v debootstrap >/dev/null; then
    step "installing debootstrap on this machine"
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends debootstrap
fi

mounted=()
undo_mounts()
{
    local index
    for ((index = ${#mounted[@]} - 1; index >= 0; index--)); do
        umount -l "${mounted[index]}" 2>/dev/null || true
    done
    mounted=()
}
finish()
{
    undo_mounts
    if [[ "${RADIX_KEEP_ROOT:-0}" != 1 && -d "$root" ]]; then
        rm -rf --one-file-system "$root"
    fi
}
trap finish EXIT

mount_in_root()
{
    local target="$root$1"
    shift
    mkdir -p "$target"
    mount "$@" "$target"
    mounted+=("$target")
    # Private, so that nothing mounted below it reaches the machine's own tree.
    mount --make-private "$target"
}

step "debootstrap --variant=minbase $release into $root"
rm -rf --one-file-system "$root"
mkdir -p "$root"
root="$(cd "$root" && pwd)"
debootstrap --variant=minbase "$release" "$root" "$mirror" >"$root.debootstrap.log" 2>&1 || {
    tail -n 20 "$root.debootstrap.log" >&2
    exit 1
}
# Kept only when it has something to tell.
rm -f "$root.debootstrap.log"
cp /etc/resolv.conf "$root/etc/resolv.conf"
# A Debian installed from its media also takes its release's updates and security suites.
security_mirror="${RADIX_DEBIAN_SECURITY_MIRROR:-${mirror%/debian}/debian-security}"
cat >"$root/etc/apt/sources.list" <<SOURCES
deb $mirror $release main
deb $mirror $release-updates main
deb $security_mirror $release-security main
SOURCES

mount_in_root /proc -t proc proc
mount_in_root /sys -t sysfs sysfs
mount_in_root /dev --bind /dev
mount_in_root /dev/pts -t devpts devpts
mount_in_root /dev/shm -t tmpfs tmpfs
# The repository is only read: the root clones it as a newcomer clones a remote.
mount_in_root /mnt/radix --bind -o ro "$repository"

in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

step "apt-get install git"
in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    git ca-certificates >/dev/null

step "git clone of $(git rev-parse --short HEAD)"
in_root git config --global --add safe.directory /mnt/radix
in_root git clone -q /mnt/radix /root/radix

step "CI=true scripts/test.sh </dev/null"
status=0
in_root env CI=true bash -c 'cd /root/radix && scripts/test.sh' </dev/null || status=$?
step "scripts/test.sh exited with $status"
exit "$status"
