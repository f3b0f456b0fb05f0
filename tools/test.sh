#!/bin/sh
# Sets up a fresh Debian 12 machine, builds the deliverables and the tests,
# and runs the whole test suite: on Linux, then as Windows programs under Wine.
set -eu
cd "$(dirname "$0")/.."
tools/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DFERULON_BUILD_TESTS=ON
cmake --build build --parallel "$(nproc)"
ctest --test-dir build --output-on-failure --parallel "$(nproc)"
tools/windows/test.sh
