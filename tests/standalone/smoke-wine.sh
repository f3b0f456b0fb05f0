#!/bin/sh
# Starts the Windows standalone program under Wine on a virtual display: it
# must open its window and still be running a little later. Under Wine an
# error dialog or a crash report also keeps a process alive, so the window is
# looked for by name. Uses the display in DISPLAY if there is one, else starts
# its own.
# Usage: smoke-wine.sh WINEPREFIX PROGRAM.exe
set -u
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
program=$2
window_name=FERULON
# Wine starts slowly on a busy machine; the window gets this long to appear.
start_limit_tenths=600
stay_up_seconds=3
windows=$(mktemp)

"$here/../../tools/windows/wine-run.sh" "$prefix" "$program" >/dev/null 2>&1 &
runner=$!
trap 'kill "$runner" 2>/dev/null; rm -f "$windows"' EXIT

waited=0
until xwininfo -root -tree 2>/dev/null | grep -q "\"$window_name\""; do
    if ! kill -0 "$runner" 2>/dev/null; then
        wait "$runner"
        echo "the standalone program ended before opening its window (status $?)"
        exit 1
    fi
    if [ "$waited" -ge "$start_limit_tenths" ]; then
        xwininfo -root -tree >"$windows" 2>&1
        echo "the standalone program opened no window named $window_name; windows seen:"
        cat "$windows"
        exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
done
sleep "$stay_up_seconds"
if ! kill -0 "$runner" 2>/dev/null; then
    wait "$runner"
    echo "the standalone program ended after opening its window (status $?)"
    exit 1
fi
echo "the standalone program opened its window and stayed up"
