#!/bin/sh
# Installs what is missing on a Debian 12 machine and builds both Linux
# deliverables into build/: the VST3 bundle
#   build/plugin/ferulon_plugin_artefacts/Release/VST3/FERULON.vst3
# and the standalone program
#   build/plugin/ferulon_plugin_artefacts/Release/Standalone/FERULON
set -eu
cd "$(dirname "$0")/.."
tools/install-dependencies.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build --parallel "${FERULON_JOBS:-$(nproc)}" --target ferulon ferulon_standalone
