#!/bin/sh
# Packs the factory presets into the archive that both deliverables embed:
# each folder entry, then its preset files, folders and files in byte order,
# with "/" between folder and file. Usage: pack-presets.sh PRESET_DIR OUTPUT_ZIP
set -eu
out=$(realpath -m "$2")
rm -f "$out"
cd "$1"
export LC_ALL=C
ls -1 | sort | while IFS= read -r folder; do
    [ -d "$folder" ] || continue
    zip -q -X "$out" "$folder/"
    ls -1 "$folder" | sort | while IFS= read -r file; do
        zip -q -X -9 "$out" "$folder/$file"
    done
done
