#!/bin/sh
# Installs what is missing on a Debian 12 machine, builds the deliverables and
# the tests, and runs the whole test suite: on Linux, then as Windows programs
# under Wine.
set -eu
cd "$(dirname "$0")/.."
jobs=${FERULON_JOBS:-$(nproc)}
# Both halves' packages at once: one apt-get run on a fresh machine.
tools/windows/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DFERULON_BUILD_TESTS=ON
cmake --build build --parallel "$jobs"
ctest --test-dir build --output-on-failure --parallel "$jobs"
tools/windows/test.sh
