#!/bin/sh
# Installs what is missing on a Debian 12 machine, builds both deliverables
# and starts the standalone program.
set -eu
cd "$(dirname "$0")/.."
tools/build.sh
exec build/plugin/ferulon_plugin_artefacts/Release/Standalone/FERULON
