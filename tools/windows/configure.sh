#!/bin/sh
# Builds the static libraries the cross-build needs (once) and configures the
# Windows x64 cross-build of the whole project in BUILD_DIR.
# Usage: configure.sh BUILD_DIR [CMAKE_ARGUMENT...]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
build=$(realpath -m "$1")
shift
"$here/build-mingw-deps.sh" "$build"
# A cross-build does not search the host's multiarch folder for packages.
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-w64-x86_64.cmake" \
    -DFERULON_MINGW_DEPS="$build/mingw-deps/prefix" \
    -DJUCE_DIR=/usr/lib/x86_64-linux-gnu/cmake/JUCE-7.0.5 \
    "$@"
