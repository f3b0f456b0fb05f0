#!/bin/sh
# Sets up a Debian 12 machine, cross-builds the Windows x64 deliverables and
# tests, and runs the tests as Windows programs under Wine, in a Wine prefix
# and on a virtual display of the build's own.
set -eu
cd "$(dirname "$0")/../.."
build=$(pwd)/build-windows
jobs=${FERULON_JOBS:-$(nproc)}
tools/windows/install-dependencies.sh
tools/windows/configure.sh "$build"

export WINEPREFIX="$build/wine"
export WINEDEBUG=-all
session=$(mktemp -d)
xvfb_pid=
stop_session() {
    wineserver -k 2>/dev/null || true
    [ -z "$xvfb_pid" ] || kill "$xvfb_pid" 2>/dev/null || true
    rm -rf "$session"
}
trap stop_session EXIT
trap 'exit 1' INT TERM

# Xvfb writes its display's number once it takes clients.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$session/display" 2>"$session/xvfb.log" &
xvfb_pid=$!
xvfb_limit_tenths=300
waited=0
while [ ! -s "$session/display" ]; do
    if ! kill -0 "$xvfb_pid" 2>/dev/null; then
        echo "Xvfb ended without starting a display:" >&2
        cat "$session/xvfb.log" >&2
        exit 1
    fi
    if [ "$waited" -ge "$xvfb_limit_tenths" ]; then
        echo "Xvfb started no display within $((xvfb_limit_tenths / 10)) s:" >&2
        cat "$session/xvfb.log" >&2
        exit 1
    fi
    sleep 0.1
    waited=$((waited + 1))
done
export DISPLAY=":$(cat "$session/display")"

# Wine's background services start with the first Windows program and keep
# its output open; started here, by a server that stays up, they cannot hold
# the build's or ctest's pipes and make them wait forever.
mkdir -p "$WINEPREFIX"
wineserver -k 2>/dev/null || true
wineserver -p
tools/windows/wine-run.sh "$WINEPREFIX" wineboot </dev/null >/dev/null 2>&1
# A crash ends the program with a report on the console instead of keeping it
# alive behind a dialog.
tools/windows/wine-run.sh "$WINEPREFIX" reg add 'HKCU\Software\Wine\WineDbg' \
    /v ShowCrashDialog /t REG_DWORD /d 0 /f </dev/null >/dev/null 2>&1

# Stands in for the Windows commands JUCE's build steps run.
export PATH="$(pwd)/tools/windows/host-tools:$PATH"
cmake --build "$build" --parallel "$jobs"
# The preset folders must be made by this run's programs.
rm -rf "$WINEPREFIX"/drive_c/users/*/AppData/Roaming/FERULON
ctest --test-dir "$build" --output-on-failure --parallel "$jobs"
