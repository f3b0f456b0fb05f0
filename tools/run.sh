#!/bin/sh
# Sets up a fresh Debian 12 machine, builds both deliverables and starts the
# standalone program.
set -eu
cd "$(dirname "$0")/.."
tools/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "$(nproc)" --target ferulon ferulon_standalone
exec build/plugin/ferulon_plugin_artefacts/Release/Standalone/FERULON
