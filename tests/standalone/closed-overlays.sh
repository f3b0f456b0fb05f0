#!/bin/sh
# Closes menus and a message box over the standalone program's window on a
# virtual display without a window manager, where a chooser's menu opens below
# the chooser, over the window. Each time the overlay is gone, the window
# beneath must look as it did before the overlay opened, with the pointer
# still: a moving pointer would make the window catch up anyway.
#   - "2560 HZ" picked from the LPF chooser, which showed "OFF";
#   - "2560 HZ" picked again, the value that the chooser already shows;
#   - the LPF menu closed by a click on its chooser;
#   - a user preset that cannot be loaded chosen by keys from the preset
#     chooser, and the box that says so closed with its button.
#   closed-overlays.sh <program> <folder to keep the screenshots in>
set -u
program=$1
keep=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/home/.config/FERULON/User"
echo "not a preset" >"$work/home/.config/FERULON/User/Unreadable.FerulonPreset"

HOME=$work/home xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    program=$1 work=$2 keep=$3 magick_dir=$(dirname "$(command -v import)")
    "$program" >/dev/null 2>&1 &
    pid=$!
    trap "kill $pid 2>/dev/null; wait $pid 2>/dev/null" EXIT

    # Each step gets this many seconds to show on the screen.
    step_limit=20
    # How far above the foot of the message box the middle of its button lies.
    ok_button_rise=40
    # Seconds the pointer rests on a button before clicking it.
    pointer_rest=0.5
    # Pixels that differ between two screenshots in an area of the screen.
    differing_on_screen ()
    {
        "$magick_dir/compare" -metric AE -crop "$3+$4+$5" "$work/$1.png" "$work/$2.png" null: 2>&1
    }
    # Pixels that differ between two screenshots in an area of the editor.
    differing ()
    {
        differing_on_screen "$1" "$2" "$3" $((left + $4)) $((top + $5))
    }
    # Takes screenshots into NAME.png until the area of the screen differs
    # from the one in BEFORE.png, or the time is up.
    shoot_until_changed_on_screen ()
    {
        deadline=$(($(date +%s) + step_limit))
        while :; do
            import -window root "$work/$1.png"
            [ "$(differing_on_screen "$2" "$1" "$3" "$4" "$5")" != 0 ] && return 0
            [ "$(date +%s)" -ge "$deadline" ] && return 1
            sleep 0.1
        done
    }
    # The same for an area of the editor.
    shoot_until_changed ()
    {
        shoot_until_changed_on_screen "$1" "$2" "$3" $((left + $4)) $((top + $5))
    }
    # Takes screenshots into NAME.png until the area of the editor is as in
    # BEFORE.png, or the time is up; leaves the differing pixels in left_over.
    # A slow build may take a while to repaint; an overlay left drawn stays so.
    shoot_until_as_before ()
    {
        deadline=$(($(date +%s) + step_limit))
        while :; do
            import -window root "$work/$1.png"
            left_over=$(differing "$2" "$1" "$3" "$4" "$5")
            [ "$left_over" = 0 ] && return 0
            [ "$(date +%s)" -ge "$deadline" ] && return 1
            sleep 0.1
        done
    }
    fail ()
    {
        for shot in "$work"/*.png; do
            cp "$shot" "$keep/closed-overlays-$(basename "$shot")"
        done
        echo "$1"
        exit 1
    }

    # Leaves the id of the first window named NAME in window, once there is one.
    wait_for_window ()
    {
        deadline=$(($(date +%s) + step_limit))
        until window=$(xdotool search --name "^$1\$" 2>/dev/null | head -1) && [ -n "$window" ]; do
            [ "$(date +%s)" -ge "$deadline" ] && return 1
            sleep 0.1
        done
    }

    # Leaves the geometry of window in X, Y, WIDTH and HEIGHT once two looks
    # a moment apart find it alike.
    wait_for_still_window ()
    {
        deadline=$(($(date +%s) + step_limit))
        geometry=
        while :; do
            earlier=$geometry
            geometry=$(xdotool getwindowgeometry --shell "$window")
            [ "$geometry" = "$earlier" ] && break
            [ "$(date +%s)" -ge "$deadline" ] && return 1
            sleep 0.3
        done
        eval "$geometry"
    }

    wait_for_window FERULON || fail "the standalone program opened no window named FERULON"

    # The whole editor; below the LPF chooser, down to the foot of the
    # editor; and the chooser itself.
    editor=512x512 below=92x31 chooser=92x32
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
            fail "the window did not settle"
        fi
    done
    rm "$work/earlier.png"

    lpf_x=$((left + 398)) lpf_y=$((top + 464)) lpf_2560_y=$((top + 528))
    open_lpf_menu ()
    {
        xdotool mousemove "$lpf_x" "$lpf_y" click 1
        shoot_until_changed "$1" before "$below" 352 481 || fail "the LPF menu did not open below its chooser"
    }

    open_lpf_menu open
    xdotool mousemove "$lpf_x" "$lpf_2560_y" click 1
    shoot_until_changed picked open "$chooser" 352 448 || fail "the pick did not change the LPF chooser"
    shoot_until_as_before picked before "$below" 352 481 ||
        fail "after a pick $left_over pixels of the menu stay drawn below the LPF chooser"
    cp "$work/picked.png" "$work/picked-before.png"

    open_lpf_menu open-again
    xdotool mousemove "$lpf_x" "$lpf_2560_y" click 1
    shoot_until_as_before same-value-picked before "$below" 352 481 ||
        fail "after picking the value shown $left_over pixels of the menu stay drawn below the LPF chooser"
    shoot_until_as_before same-value-picked picked-before "$chooser" 352 448 ||
        fail "picking the value shown changed the LPF chooser"

    open_lpf_menu open-to-close
    xdotool mousemove "$lpf_x" "$lpf_y" click 1
    shoot_until_as_before closed-by-chooser before "$below" 352 481 ||
        fail "after a click on the LPF chooser $left_over pixels of its menu stay drawn below it"

    # The preset menu ends with the user presets; Up from no item highlights
    # the last of them, the only one here.
    import -window root "$work/preset-before.png"
    xdotool mousemove $((left + 278)) $((top + 32)) click 1
    shoot_until_changed preset-open preset-before "$editor" 0 0 || fail "the preset menu did not open"
    xdotool key Up Return
    wait_for_window "Preset not loaded" || fail "the unreadable preset brought up no box"
    # The box lays itself out after it opens: its place is known once it
    # stays put.
    wait_for_still_window || fail "the box did not settle"
    shoot_until_changed_on_screen box-open preset-before "${WIDTH}x$HEIGHT" "$X" "$Y" ||
        fail "the box was not drawn"
    # Its one button lies centred near its foot; the pointer rests on it
    # before the click, which closes the box.
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT - ok_button_rise))
    sleep "$pointer_rest"
    xdotool click 1
    shoot_until_as_before box-closed preset-before "$editor" 0 0 ||
        fail "after the box closed $left_over pixels of the window are not as before the preset menu opened"

    for shot in before open picked same-value-picked box-open box-closed; do
        cp "$work/$shot.png" "$keep/closed-overlays-$shot.png"
    done
    echo "after each menu and the box closed, the window beneath was as before they opened"
' sh "$program" "$work" "$keep"
