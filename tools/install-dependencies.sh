#!/bin/sh
# Installs, from Debian 12's packages, whatever is missing of what Ferulon
# needs to be built, run and tested on Linux, together with any further
# packages named on the command line. With nothing missing it changes nothing
# and needs neither root nor the network; otherwise it runs apt-get as root
# (through sudo when not root).
# Usage: install-dependencies.sh [PACKAGE...]
set -eu
packages="juce-modules-source cmake ninja-build g++ pkg-config
    libgtest-dev libbenchmark-dev
    xvfb xauth x11-utils xdotool imagemagick fontconfig-config fonts-dejavu-core twm
    zip unzip $*"

missing=
for package in $packages; do
    status=$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null || true)
    [ "$status" = installed ] || missing="$missing $package"
done
[ -n "$missing" ] || exit 0

echo "Installing the missing Debian packages:$missing"
if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
        echo "Installing them needs root: run $0 as root, or install sudo." >&2
        exit 1
    fi
    exec sudo "$0" "$@"
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -q
# shellcheck disable=SC2086 # one word per package
apt-get install -y -q --no-install-recommends $missing
