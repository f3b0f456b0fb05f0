#!/bin/sh
# Installs, from Debian 12's packages, whatever is missing of what the Windows
# x64 cross-build and its tests under Wine need, the Linux build's own packages
# included. With nothing missing it needs neither root nor the network.
set -eu
exec "$(dirname "$0")/../install-dependencies.sh" \
    g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix \
    binutils-mingw-w64-x86-64 mingw-w64-tools libz-mingw-w64-dev \
    dpkg-dev \
    wine wine64 libwine
