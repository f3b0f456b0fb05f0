#!/bin/sh
# Starts the Windows standalone program under Wine on a virtual display for a
# few seconds; it must still be running when the time is up (timeout's exit
# status 124) and must have opened its window. Under Wine an error dialog or a
# crash report also keeps a process alive, so the window is looked for by name.
# Uses the display in DISPLAY if there is one, else starts its own.
# Usage: smoke-wine.sh WINEPREFIX PROGRAM.exe
set -u
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
program=$2
window_name=FERULON
start_seconds=10
log=$(mktemp)
trap 'rm -f "$log"' EXIT

timeout "$start_seconds" "$here/../../tools/windows/wine-run.sh" "$prefix" "$program" >/dev/null 2>&1 &
runner=$!
# Look for the window shortly before the time is up.
sleep $((start_seconds - 2))
xwininfo -root -tree >"$log" 2>&1
wait "$runner"
status=$?
if [ "$status" -ne 124 ]; then
    echo "the standalone program ended early (status $status)"
    exit 1
fi
if ! grep -q "\"$window_name\"" "$log"; then
    echo "the standalone program opened no window named $window_name; windows seen:"
    cat "$log"
    exit 1
fi
echo "the standalone program stayed up with its window open"
