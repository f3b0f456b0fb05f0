#!/bin/sh
# Builds the static libraries the Windows x64 cross-build needs beyond the
# mingw sysroot, into BUILD_DIR/mingw-deps/prefix: libpng and libjpeg from
# Debian's own source packages with Debian's patches applied (Debian ships
# zlib for mingw but neither of these, and Debian's JUCE links the system's
# copies instead of its own), and GoogleTest from Debian's googletest sources.
# Skips all work when the prefix is already complete.
# Usage: build-mingw-deps.sh BUILD_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
work=$(realpath -m "$1")/mingw-deps
prefix=$work/prefix
stamp=$prefix/.complete
toolchain=$here/mingw-w64-x86_64.cmake
# Used when the newest source version of the archive cannot be downloaded.
png_fallback=1.6.39-2+deb12u5

if [ -f "$stamp" ] && [ -f "$prefix/lib/libbenchmark.a" ]; then
    exit 0
fi
rm -rf "$work"
mkdir -p "$work/src" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"

# A private apt set-up that reads source indexes, so the system's own apt
# configuration and lists stay as they are.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$work/apt/debian.sources"
fi
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/debian.list"
fi
apt_private() {
    apt-get -q \
        -o Dir::Etc::SourceList=/dev/null \
        -o Dir::Etc::SourceParts="$work/apt" \
        -o Dir::State::Lists="$work/apt/lists" \
        -o Dir::Cache="$work/apt/cache" \
        -o APT::Sandbox::User=root \
        "$@"
}
apt_private update
cd "$work/src"
apt_private source libpng1.6 || apt_private source "libpng1.6=$png_fallback"
apt_private source libjpeg-turbo
apt_private source benchmark

jobs=${FERULON_JOBS:-$(nproc)}

png_src=$(find "$work/src" -maxdepth 1 -type d -name 'libpng1.6-*')
cmake -S "$png_src" -B "$work/build-png" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
cmake --build "$work/build-png" --parallel "$jobs"
cmake --install "$work/build-png"

jpeg_src=$(find "$work/src" -maxdepth 1 -type d -name 'libjpeg-turbo-*')
cmake -S "$jpeg_src" -B "$work/build-jpeg" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DENABLE_SHARED=OFF -DENABLE_STATIC=ON -DWITH_SIMD=OFF -DWITH_TURBOJPEG=OFF
cmake --build "$work/build-jpeg" --parallel "$jobs"
cmake --install "$work/build-jpeg"

# JUCE defines JPEG_INTERNALS, so jpeglib.h pulls in jpegint.h, which the
# library does not install.
cp "$jpeg_src/jpegint.h" "$prefix/include/"
# With mingw, jconfig.h leaves out its 'boolean' typedef once windows.h is
# included, and JUCE's loader then misses the type in its own namespace:
# always give it Windows' own definition.
sed -i '/^#ifndef __RPCNDR_H__/,/^#endif/{/^#ifndef __RPCNDR_H__/d;/^#endif/d}' "$prefix/include/jconfig.h"
grep -qx 'typedef unsigned char boolean;' "$prefix/include/jconfig.h"
cmake -S /usr/src/googletest -B "$work/build-gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
cmake --build "$work/build-gtest" --parallel "$jobs"
cmake --install "$work/build-gtest"

# Debian's patches take the version from the command line instead of Git tags.
bench_src=$(find "$work/src" -maxdepth 1 -type d -name 'benchmark-*')
cmake -S "$bench_src" -B "$work/build-benchmark" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DGIT_VERSION="${bench_src##*/benchmark-}" \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_INSTALL_DOCS=OFF
cmake --build "$work/build-benchmark" --parallel "$jobs"
cmake --install "$work/build-benchmark"

touch "$stamp"
