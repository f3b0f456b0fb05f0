#!/bin/sh
# Builds the static libraries the Windows x64 cross-build needs beyond the
# mingw sysroot, into DEPS_DIR/prefix: libpng and libjpeg from Debian's own
# source packages with Debian's patches applied (Debian ships zlib for mingw
# but neither of these, and Debian's JUCE links the system's copies instead of
# its own), GoogleTest from Debian's googletest sources, and Google Benchmark
# from Debian's benchmark source package (for the benchmarks).
# Does nothing when the prefix is already complete, so the network is needed
# once, to download the three source packages: of each, the newest version the
# archive serves.
# Usage: build-mingw-deps.sh DEPS_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
deps=$(realpath -m "$1")
prefix=$deps/prefix
stamp=$prefix/.complete
toolchain=$here/mingw-w64-x86_64.cmake

fail() {
    echo "build-mingw-deps.sh: $*" >&2
    exit 1
}

# Google Benchmark came later: a prefix made before it only gains it.
benchmark_stamp=$prefix/.benchmark-complete
[ -f "$stamp" ] && [ -f "$benchmark_stamp" ] && exit 0
mkdir -p "$deps"
# Build folders of other clones may want the same libraries at the same time.
exec 9>"$deps/.lock"
flock 9
[ -f "$stamp" ] && [ -f "$benchmark_stamp" ] && exit 0

work=$deps/work
rm -rf "$work"
[ -f "$stamp" ] || rm -rf "$prefix"
mkdir -p "$work/src" "$work/apt/lists/partial" "$work/apt/cache/archives/partial"

# A private apt set-up that reads the source indexes of the system's Debian
# archives, so the system's own apt configuration and lists stay as they are.
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources >"$work/apt/debian.sources"
fi
if [ -f /etc/apt/sources.list ]; then
    sed -n 's/^deb /deb-src /p' /etc/apt/sources.list >"$work/apt/debian.list"
fi
[ -s "$work/apt/debian.sources" ] || [ -s "$work/apt/debian.list" ] ||
    fail "no Debian archive in /etc/apt/sources.list.d/debian.sources or /etc/apt/sources.list"
apt_options() {
    printf '%s\n' -q \
        -o Dir::Etc::SourceList=/dev/null \
        -o Dir::Etc::SourceParts="$work/apt" \
        -o Dir::State::Lists="$work/apt/lists" \
        -o Dir::Cache="$work/apt/cache" \
        -o APT::Sandbox::User=root
}
apt_private() {
    # shellcheck disable=SC2046 # the options hold no spaces
    apt-get $(apt_options) "$@"
}
apt_cache_private() {
    # shellcheck disable=SC2046
    apt-cache $(apt_options) "$@"
}

# Prints the given Debian versions newest first.
newest_first() {
    remaining=$*
    while [ -n "$remaining" ]; do
        newest=
        for version in $remaining; do
            if [ -z "$newest" ] || dpkg --compare-versions "$version" gt "$newest"; then
                newest=$version
            fi
        done
        echo "$newest"
        remaining=$(for version in $remaining; do [ "$version" = "$newest" ] || echo "$version"; done)
    done
}

# Downloads and unpacks the newest version of a source package that the
# archive serves; a version the index lists but the archive does not serve is
# skipped. apt checks every file it downloads against the archive's signed
# index, and dpkg-source checks the files against the package's description
# (whose own signature it cannot check without Debian's keyring of
# developers, hence the output kept out of the log).
fetch_source() {
    package=$1
    versions=$(apt_cache_private showsrc --only-source "$package" | sed -n 's/^Version: //p' | sort -u)
    [ -n "$versions" ] || fail "the archive's source index lists no package $package"
    for version in $(newest_first $versions); do
        rm -rf "$work/download"
        mkdir "$work/download"
        if (cd "$work/download" && apt_private source --download-only "$package=$version"); then
            dsc=$work/download/${package}_$(echo "$version" | sed 's/^[0-9]*://').dsc
            dpkg-source -x "$dsc" "$work/src/$package" >"$work/unpack.log" 2>&1 ||
                fail "unpacking $package $version failed: $(cat "$work/unpack.log")"
            echo "$package $version" >>"$work/versions"
            return 0
        fi
        echo "build-mingw-deps.sh: $package $version is listed but not served; trying an older version" >&2
    done
    fail "no source version of $package could be downloaded (listed:" $versions")"
}

apt_private update --error-on=any ||
    fail "cannot read the Debian archive's source indexes (no network?): the Windows libraries are built from Debian's source packages, which need the network once, to be downloaded into $deps"
jobs=${FERULON_JOBS:-$(nproc)}

if [ ! -f "$stamp" ]; then
    fetch_source libpng1.6
    fetch_source libjpeg-turbo

    cmake -S "$work/src/libpng1.6" -B "$work/build-png" -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON
    cmake --build "$work/build-png" --parallel "$jobs"
    cmake --install "$work/build-png"

    jpeg_src=$work/src/libjpeg-turbo
    cmake -S "$jpeg_src" -B "$work/build-jpeg" -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev \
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
    cmake -S /usr/src/googletest -B "$work/build-gtest" -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev \
        -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON
    cmake --build "$work/build-gtest" --parallel "$jobs"
    cmake --install "$work/build-gtest"
    touch "$stamp"
fi

fetch_source benchmark
# Debian's patches take the version from the command line instead of Git tags.
benchmark_version=$(sed -n 's/^benchmark \([^-]*\).*/\1/p' "$work/versions")
# Its checks that cannot run a cross-built program warn; the two features
# they find in mingw are given up front instead.
cmake -S "$work/src/benchmark" -B "$work/build-benchmark" -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$prefix" -DGIT_VERSION="$benchmark_version" \
    -DHAVE_STD_REGEX=1 -DHAVE_STEADY_CLOCK=1 \
    -DBUILD_SHARED_LIBS=OFF -DBENCHMARK_ENABLE_TESTING=OFF -DBENCHMARK_ENABLE_GTEST_TESTS=OFF \
    -DBENCHMARK_ENABLE_WERROR=OFF -DBENCHMARK_ENABLE_LTO=OFF -DBENCHMARK_INSTALL_DOCS=OFF
cmake --build "$work/build-benchmark" --parallel "$jobs"
cmake --install "$work/build-benchmark"

cat "$work/versions" >>"$prefix/source-versions"
rm -rf "$work"
touch "$benchmark_stamp"
