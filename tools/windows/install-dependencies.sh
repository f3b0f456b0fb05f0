#!/bin/sh
# Installs, from Debian 12's packages, what the Windows x64 cross-build and its
# tests under Wine need on top of the Linux build's own packages. Run as root
# (or through sudo).
set -eu
if [ "$(id -u)" -ne 0 ]; then
    exec sudo "$0" "$@"
fi
"$(dirname "$0")/../install-dependencies.sh"
export DEBIAN_FRONTEND=noninteractive
apt-get install -y -q --no-install-recommends \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 mingw-w64-tools libz-mingw-w64-dev \
    dpkg-dev \
    wine wine64 libwine xvfb xauth
