#!/bin/sh
# Runs a Windows program under Wine in the given Wine prefix, quietly.
# Usage: wine-run.sh WINEPREFIX PROGRAM [ARGUMENT...]
set -eu
# Wine wants the prefix as an absolute path.
WINEPREFIX=$(realpath -m "$1")
shift
export WINEPREFIX
export WINEDEBUG=-all
# No installer prompts for Wine's Mono and Gecko; nothing here needs them.
export WINEDLLOVERRIDES="mscoree,mshtml="
# Debian keeps the 64-bit loader out of PATH.
wine=/usr/lib/wine/wine64
[ -x "$wine" ] || wine=wine64
exec "$wine" "$@"
