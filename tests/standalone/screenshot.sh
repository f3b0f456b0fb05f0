#!/bin/sh
# Opens the standalone program on a virtual display, takes a screenshot of the
# whole screen and checks the effect's window in it.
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

HOME=$work/home xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    "$1" >/dev/null 2>&1 &
    pid=$!
    sleep 6
    import -window root "$2/shot.png"
    kill "$pid"
    wait "$pid" 2>/dev/null
    exit 0
' sh "$program" "$work"

if [ ! -s "$work/shot.png" ]; then
    echo "no screenshot was taken"
    exit 1
fi
cp "$work/shot.png" "$keep"

"$magick_dir/convert" "$work/shot.png" -depth 8 "ppm:$work/shot.ppm" || exit 1
for picture in FERULON_Back BPS_OFF MONO_OFF; do
    "$magick_dir/convert" "$images/$picture.png" -depth 8 "ppm:$work/$picture.ppm" || exit 1
done
"$checker" "$work"
