#!/bin/sh
# Opens the standalone program on a virtual display, takes screenshots of the
# whole screen until the effect's window in one passes the check, or the time
# is up.
#   screenshot.sh <program> <checker> <images folder> <where to keep the screenshot>
set -u
program=$1
checker=$2
images=$3
keep=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"

# import and convert come from the same ImageMagick.
magick_dir=$(dirname "$(command -v import)")
for picture in FERULON_Back BPS_OFF MONO_OFF; do
    "$magick_dir/convert" "$images/$picture.png" -depth 8 "ppm:$work/$picture.ppm" || exit 1
done

# The program gets this many seconds to open its window and then as long
# again to draw it as the check expects.
limit_seconds=30

HOME=$work/home xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    program=$1 checker=$2 work=$3 magick_dir=$4 limit=$5
    deadline=$(($(date +%s) + limit))
    "$program" >/dev/null 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null" EXIT

    until xwininfo -root -tree 2>/dev/null | grep -q "\"FERULON\""; do
        if ! kill -0 "$pid" 2>/dev/null; then
            echo "the standalone program ended before opening its window"
            exit 1
        fi
        if [ "$(date +%s)" -ge "$deadline" ]; then
            echo "the standalone program opened no window named FERULON"
            exit 1
        fi
        sleep 0.1
    done

    deadline=$(($(date +%s) + limit))
    while :; do
        import -window root "$work/shot.png" \
            && "$magick_dir/convert" "$work/shot.png" -depth 8 "ppm:$work/shot.ppm" \
            && "$checker" "$work" >"$work/check.txt" && break
        if [ "$(date +%s)" -ge "$deadline" ]; then
            cat "$work/check.txt"
            exit 1
        fi
        sleep 0.2
    done
    cat "$work/check.txt"
' sh "$program" "$checker" "$work" "$magick_dir" "$limit_seconds"
status=$?

if [ -s "$work/shot.png" ]; then
    cp "$work/shot.png" "$keep"
else
    echo "no screenshot was taken"
    exit 1
fi
exit "$status"
