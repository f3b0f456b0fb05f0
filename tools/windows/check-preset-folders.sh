#!/bin/sh
# Checks that the preset folders stand in the Wine prefix's application-data
# folder (AppData\Roaming\FERULON), with a "User" folder and every factory
# preset as it is in the source tree.
# Usage: check-preset-folders.sh WINEPREFIX PRESET_SOURCE_DIR
set -eu
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
source_dir=$2
export WINEPREFIX="$prefix"
appdata_windows=$("$here/wine-run.sh" "$prefix" cmd /c echo %APPDATA% | tr -d '\r')
appdata=$(WINEDEBUG=-all winepath -u "$appdata_windows")
base=$appdata/FERULON
printf "preset folders in %s\\FERULON (%s)\n" "$appdata_windows" "$base"

status=0
if [ ! -d "$base/User" ]; then
    echo "missing folder: User"
    status=1
fi
cd "$source_dir"
for preset in */*; do
    if ! cmp -s "$preset" "$base/$preset"; then
        echo "missing or different: $preset"
        status=1
    fi
done
[ "$status" -eq 0 ] && echo "all factory presets present"
exit "$status"
