#!/bin/sh
# Picks "2560 HZ" from the LPF chooser of the standalone program on a virtual
# display without a window manager, where the menu opens below the chooser,
# over the foot of the window. Once the menu is gone, the window below the
# chooser must look as it did before the menu opened.
#   filter-pick.sh <program> <folder to keep the screenshots in>
set -u
program=$1
keep=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"

HOME=$work/home xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    program=$1 work=$2 magick_dir=$(dirname "$(command -v import)")
    "$program" >/dev/null 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null" EXIT

    # Each step gets this many seconds to show on the screen.
    step_limit=20
    # Pixels that differ between two screenshots in an area of the editor.
    differing ()
    {
        "$magick_dir/compare" -metric AE -crop "$3+$((left + $4))+$((top + $5))" \
            "$work/$1.png" "$work/$2.png" null: 2>&1
    }
    # Takes screenshots into NAME.png until the area of the editor differs
    # from the one in BEFORE.png, or the time is up.
    shoot_until_changed ()
    {
        deadline=$(($(date +%s) + step_limit))
        while :; do
            import -window root "$work/$1.png"
            [ "$(differing "$2" "$1" "$3" "$4" "$5")" != 0 ] && return 0
            [ "$(date +%s)" -ge "$deadline" ] && return 1
            sleep 0.1
        done
    }

    deadline=$(($(date +%s) + step_limit))
    until window=$(xdotool search --name "^FERULON\$" 2>/dev/null | head -1) && [ -n "$window" ]; do
        if [ "$(date +%s)" -ge "$deadline" ]; then
            echo "the standalone program opened no window named FERULON"
            exit 1
        fi
        sleep 0.1
    done

    # Below the chooser, down to the foot of the editor; and the chooser itself.
    below=92x31 chooser=92x32
    # The window has settled once it is drawn (its chooser shows more than one
    # colour) and two screenshots in a row show it alike: a window that is
    # mapped but not yet drawn, as a slow build shows it, is only black.
    colours_in_chooser ()
    {
        "$magick_dir/convert" "$work/$1.png" -crop "$chooser+$((left + 352))+$((top + 448))" -format %k info:
    }
    deadline=$(($(date +%s) + step_limit))
    import -window root "$work/before.png"
    while :; do
        sleep 0.3
        eval "$(xdotool getwindowgeometry --shell "$window")"
        # The editor fills the window but for a 4-pixel border at its right and foot.
        left=$((X + WIDTH - 516)) top=$((Y + HEIGHT - 516))
        cp "$work/before.png" "$work/earlier.png"
        import -window root "$work/before.png"
        [ "$(colours_in_chooser before)" -gt 1 ] &&
            [ "$("$magick_dir/compare" -metric AE "$work/earlier.png" "$work/before.png" null: 2>&1)" = 0 ] && break
        if [ "$(date +%s)" -ge "$deadline" ]; then
            echo "the window did not settle"
            exit 1
        fi
    done

    xdotool mousemove $((left + 398)) $((top + 464)) click 1
    if ! shoot_until_changed open before "$below" 352 481; then
        echo "the menu did not open below the chooser"
        exit 1
    fi
    xdotool mousemove $((left + 398)) $((top + 528)) click 1
    if ! shoot_until_changed chosen open "$chooser" 352 448; then
        echo "the pick did not change the chooser"
        exit 1
    fi
    # A slow build may take a while to repaint; a menu left drawn stays so.
    deadline=$(($(date +%s) + step_limit))
    while :; do
        import -window root "$work/picked.png"
        left_over=$(differing before picked "$below" 352 481)
        [ "$left_over" = 0 ] || [ "$(date +%s)" -ge "$deadline" ] && break
        sleep 0.1
    done
    for shot in before open picked; do
        cp "$work/$shot.png" "$3/filter-pick-$shot.png"
    done

    if [ "$left_over" != 0 ]; then
        echo "after the pick $left_over pixels of the menu stay drawn below the chooser"
        exit 1
    fi
    echo "after the pick the window below the chooser is as before the menu opened"
' sh "$program" "$work" "$keep"
