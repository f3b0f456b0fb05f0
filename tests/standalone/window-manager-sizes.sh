#!/bin/sh
# The standalone program's window under a window manager (twm) on a virtual
# display, given sizes that its editor cannot take, as a frame drag or a
# tiling layout gives them. The window must end around the nearest size the
# editor takes, with no strip beside the editor; the last size leaves the
# editor at its design size, where a screenshot must show all of it.
#   window-manager-sizes.sh <program> <checker> <images folder> <folder to keep the screenshots in>
set -u
program=$1
checker=$2
images=$3
keep=$4

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cp "$(dirname "$0")/twmrc" "$work/twmrc"

# import and convert come from the same ImageMagick.
magick_dir=$(dirname "$(command -v import)")
for picture in FERULON_Back BPS_OFF MONO_OFF; do
    "$magick_dir/convert" "$images/$picture.png" -depth 8 "ppm:$work/$picture.ppm" || exit 1
done

HOME=$work/home xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    program=$1 checker=$2 work=$3 keep=$4 magick_dir=$5
    twm -f "$work/twmrc" >/dev/null 2>&1 &
    twm_pid=$!
    "$program" >/dev/null 2>&1 &
    pid=$!
    trap "kill $pid $twm_pid 2>/dev/null; wait $pid $twm_pid 2>/dev/null" EXIT

    # Each step gets this many seconds to show.
    step_limit=20
    fail ()
    {
        import -window root "$work/failed.png" && cp "$work/failed.png" "$keep/window-manager-sizes-failed.png"
        echo "$1"
        exit 1
    }

    # Waits until a screenshot shows all of the editor at its design size.
    wait_until_all_drawn ()
    {
        deadline=$(($(date +%s) + step_limit))
        while :; do
            import -window root "$work/shot.png" \
                && "$magick_dir/convert" "$work/shot.png" -depth 8 "ppm:$work/shot.ppm" \
                && "$checker" "$work" >"$work/check.txt" && return 0
            [ "$(date +%s)" -ge "$deadline" ] && return 1
            sleep 0.2
        done
    }

    deadline=$(($(date +%s) + step_limit))
    until window=$(xdotool search --name "^FERULON\$" 2>/dev/null | head -1) && [ -n "$window" ]; do
        [ "$(date +%s)" -ge "$deadline" ] && fail "the standalone program opened no window named FERULON"
        sleep 0.1
    done
    # The window is sized once twm has framed it and it stays still.
    geometry=
    while :; do
        earlier=$geometry
        geometry=$(xdotool getwindowgeometry --shell "$window")
        if [ "$geometry" = "$earlier" ] && ! xwininfo -id "$window" | grep -q "Parent window id:.*(the root window)"
        then
            break
        fi
        [ "$(date +%s)" -ge "$deadline" ] && fail "twm did not frame the window, or the window did not settle"
        sleep 0.3
    done
    # A slow build is still laying the window out for a while after that.
    wait_until_all_drawn || { cat "$work/check.txt"; fail "the window was never all drawn at its first size"; }

    # JUCE draws the window with a border of 4 pixels and a title bar of 26,
    # and the "Audio input is muted" banner of 30 above the editor: a square
    # editor of side S lies in a window S + 8 wide and S + 64 high.
    # Given size, then the size the window must end at.
    for sizes in "430 600 430 486" "600 430 374 430" "300 300 349 405" "520 700 520 576"; do
        set -- $sizes
        xdotool windowsize "$window" "$1" "$2"
        deadline=$(($(date +%s) + step_limit))
        while :; do
            eval "$(xdotool getwindowgeometry --shell "$window")"
            [ "$WIDTH" = "$3" ] && [ "$HEIGHT" = "$4" ] && break
            [ "$(date +%s)" -ge "$deadline" ] &&
                fail "given $1 x $2 the window stayed at $WIDTH x $HEIGHT, not $3 x $4"
            sleep 0.2
        done
        echo "given $1 x $2 the window ended at $3 x $4"
    done

    wait_until_all_drawn || { cat "$work/check.txt"; fail "the editor is not all drawn"; }
    cp "$work/shot.png" "$keep/window-manager-sizes.png"
    cat "$work/check.txt"
' sh "$program" "$checker" "$work" "$keep" "$magick_dir"
