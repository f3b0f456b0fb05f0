#!/bin/sh
# Packs the factory presets into the archive that both deliverables embed:
# each folder entry, then its preset files, folders and files in byte order,
# with "/" between folder and file. The archive is the same bytes from every
# checkout: the entries are packed from a copy whose files all carry one
# fixed time and mode, and zip, which stores local times, runs in UTC.
# Usage: pack-presets.sh PRESET_DIR OUTPUT_ZIP
set -eu
out=$(realpath -m "$2")
rm -f "$out"
export LC_ALL=C TZ=UTC
entry_time=202001010000

copy=$(mktemp -d)
trap 'rm -rf "$copy"' EXIT
cp -R "$1/." "$copy"
find "$copy" -type d -exec chmod 755 {} +
find "$copy" -type f -exec chmod 644 {} +
find "$copy" -exec touch -t "$entry_time" {} +

cd "$copy"
ls -1 | sort | while IFS= read -r folder; do
    [ -d "$folder" ] || continue
    zip -q -X "$out" "$folder/"
    ls -1 "$folder" | sort | while IFS= read -r file; do
        zip -q -X -9 "$out" "$folder/$file"
    done
done
