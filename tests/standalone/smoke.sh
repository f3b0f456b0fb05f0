#!/bin/sh
# Starts the standalone program under a virtual display for a few seconds; it
# must still be running when the time is up (timeout's exit status 124).
set -u
program=$1
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
HOME=$home xvfb-run -a sh -c 'timeout 6 "$1" >/dev/null 2>&1' sh "$program"
status=$?
if [ "$status" -ne 124 ]; then
    echo "the standalone program ended early (status $status)"
    exit 1
fi
echo "the standalone program stayed up"
