#!/bin/sh
# Sets up a Debian 12 machine and cross-builds the Windows x64 deliverables
# into build-windows/: the VST3 bundle
#   build-windows/plugin/ferulon_plugin_artefacts/Release/VST3/FERULON.vst3
# and the standalone program
#   build-windows/plugin/ferulon_plugin_artefacts/Release/Standalone/FERULON.exe
set -eu
cd "$(dirname "$0")/../.."
tools/windows/install-dependencies.sh
tools/windows/configure.sh build-windows
# Stands in for the Windows commands JUCE's build steps run.
export PATH="$(pwd)/tools/windows/host-tools:$PATH"
cmake --build build-windows --parallel "${FERULON_JOBS:-$(nproc)}" --target ferulon ferulon_standalone
