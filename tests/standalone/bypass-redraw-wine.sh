#!/bin/sh
# Starts the Windows standalone program under Wine on a virtual display,
# clicks its bypass switch and checks that the window redraws the switch.
# Keeps the screenshot taken after the click. Uses the display in DISPLAY if
# there is one, else starts its own.
# Usage: bypass-redraw-wine.sh WINEPREFIX PROGRAM.exe SCREENSHOT.png
set -u
if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$@"
fi
here=$(cd "$(dirname "$0")" && pwd)
prefix=$1
program=$2
keep=$3
work=$(mktemp -d)
magick_dir=$(dirname "$(command -v import)")

"$here/../../tools/windows/wine-run.sh" "$prefix" "$program" >/dev/null 2>&1 &
runner=$!
trap 'kill "$runner" 2>/dev/null; wait "$runner" 2>/dev/null; rm -rf "$work"' EXIT

# Wine starts slowly on a busy machine; the window gets this long to appear
# and to be drawn.
start_limit=60
# Seconds a click gets to show.
click_limit=20
# The bypass switch in the editor, which fills the window's client area but
# for a border of EDGE pixels at its right and foot.
switch=84x20 switch_x=32 switch_y=80 switch_middle_x=74 switch_middle_y=90
editor_size=512 edge=4

fail ()
{
    [ -s "$work/shot.png" ] && cp "$work/shot.png" "$keep"
    echo "$1"
    exit 1
}
shoot ()
{
    import -window root "$work/$1.png"
}
# Colours in the switch's area of a screenshot.
colours_in_switch ()
{
    "$magick_dir/convert" "$work/$1.png" -crop "$switch+$((left + switch_x))+$((top + switch_y))" -format %k info:
}
# Pixels that differ in the switch's area between two screenshots.
differing_in_switch ()
{
    "$magick_dir/compare" -metric AE -crop "$switch+$((left + switch_x))+$((top + switch_y))" \
        "$work/$1.png" "$work/$2.png" null: 2>&1
}

deadline=$(($(date +%s) + start_limit))
until window=$(xdotool search --onlyvisible --name "^FERULON\$" 2>/dev/null | head -1) && [ -n "$window" ]; do
    kill -0 "$runner" 2>/dev/null || fail "the standalone program ended before opening its window"
    [ "$(date +%s)" -ge "$deadline" ] && fail "the standalone program opened no window named FERULON"
    sleep 0.1
done

# Settled: the switch is drawn (more than one colour) and two screenshots in
# a row show it alike.
shoot before
while :; do
    sleep 0.3
    eval "$(xdotool getwindowgeometry --shell "$window")"
    left=$((X + WIDTH - edge - editor_size)) top=$((Y + HEIGHT - edge - editor_size))
    mv "$work/before.png" "$work/earlier.png"
    shoot before
    [ "$(colours_in_switch before)" -gt 1 ] && [ "$(differing_in_switch earlier before)" = 0 ] && break
    [ "$(date +%s)" -ge "$deadline" ] && cp "$work/before.png" "$work/shot.png" && fail "the window was not drawn"
done

xdotool mousemove $((left + switch_middle_x)) $((top + switch_middle_y)) click 1
deadline=$(($(date +%s) + click_limit))
while :; do
    shoot shot
    [ "$(differing_in_switch before shot)" != 0 ] && break
    [ "$(date +%s)" -ge "$deadline" ] && fail "the window did not redraw the bypass switch after a click on it"
    sleep 0.1
done
cp "$work/shot.png" "$keep"
echo "the window redrew the bypass switch after a click on it"
