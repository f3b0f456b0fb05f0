#!/bin/sh
# Packs the factory presets from two copies whose files carry other times and
# modes, in another time zone: both archives must be the same bytes, and
# unpack to exactly the preset files.
# Usage: pack-presets-check.sh PACK_SCRIPT PRESET_DIR
set -eu
pack=$1
presets=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cp -R "$presets" "$work/first"
cp -R "$presets" "$work/second"
find "$work/first" -exec touch -t 200002291201 {} +
find "$work/second" -exec touch -t 203512312359 {} +
chmod -R go-r "$work/second"

"$pack" "$work/first" "$work/first.zip"
TZ=Pacific/Auckland "$pack" "$work/second" "$work/second.zip"
if ! cmp "$work/first.zip" "$work/second.zip"; then
    echo "two packs of the same presets differ"
    exit 1
fi

mkdir "$work/unpacked"
(cd "$work/unpacked" && unzip -q ../first.zip)
if ! diff -r "$presets" "$work/unpacked"; then
    echo "the archive does not unpack to the preset files"
    exit 1
fi
echo "two packs are the same $(wc -c <"$work/first.zip") bytes and unpack to the preset files"
