#!/bin/sh
# Builds the static libraries the cross-build needs (once for all build
# folders, see below) and configures the Windows x64 cross-build of the whole
# project in BUILD_DIR.
# The libraries go to FERULON_MINGW_DEPS_DIR, by default
# ~/.cache/ferulon/mingw-deps; delete that folder to have them built anew.
# Usage: configure.sh BUILD_DIR [CMAKE_ARGUMENT...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "$1")
shift
deps=${FERULON_MINGW_DEPS_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ferulon/mingw-deps}
"$here/build-mingw-deps.sh" "$deps"
# A cross-build does not search the host's multiarch folder for packages.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DFERULON_MINGW_DEPS="$(realpath -m "$deps")/prefix" \
    -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
    "$@"
