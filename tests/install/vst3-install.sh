#!/bin/sh
# Installs the VST3 bundle with the build's install step, as the README says,
# into a home folder of its own, and checks that ~/.vst3 then holds the bundle
# as it was built.
# Usage: vst3-install.sh BUILD_DIR BUILT_BUNDLE
set -eu
build=$1
bundle=$2
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home cmake --install "$build" --component vst3 >/dev/null
installed=$home/.vst3/$(basename "$bundle")
if ! diff -r "$bundle" "$installed"; then
    echo "the bundle in ~/.vst3 differs from the built one"
    exit 1
fi
echo "the bundle was installed into ~/.vst3 as built"
