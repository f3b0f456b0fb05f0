#!/bin/sh
# Clicks each of the standalone program's three choosers ten times under twm,
# a window manager that gives the window a title bar and does not publish the
# size of its frames, on a virtual display. Each click must open a menu that
# stays open until Escape closes it, and the window must stay where it was.
# The first click on each chooser comes after the window has gone longer
# without painting than JUCE keeps a window's image for.
#   twm-menus.sh <program>
set -u
program=$1

if ! command -v twm >/dev/null; then
    echo "twm is not installed (tools/install-dependencies.sh installs it)"
    exit 1
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/home"
cp "$(dirname "$0")/twmrc" "$work/twmrc"

HOME=$work/home xvfb-run -a -s "-screen 0 1280x1024x24" sh -c '
    program=$1 work=$2 magick_dir=$(dirname "$(command -v import)")
    twm -f "$work/twmrc" >/dev/null 2>&1 &
    twm_pid=$!
    "$program" >/dev/null 2>&1 &
    pid=$!
    trap "kill $pid $twm_pid 2>/dev/null; wait $pid $twm_pid 2>/dev/null" EXIT

    # Each step gets this many seconds to show.
    step_limit=20
    # JUCE drops the image of a window that has not painted for 3 seconds.
    idle_seconds=4
    # Seconds an open menu must stay open before Escape closes it.
    menu_hold=0.5
    clicks_per_chooser=10
    # Middles of the preset, HPF and LPF choosers, in the editor.
    choosers="preset:278:32 HPF:142:464 LPF:398:464"

    fail ()
    {
        echo "$1"
        exit 1
    }
    past_deadline ()
    {
        [ "$(date +%s)" -ge "$deadline" ]
    }
    start_deadline ()
    {
        deadline=$(($(date +%s) + step_limit))
    }

    # Leaves the place of the window on the screen in place, as X,Y, and its
    # size in width and height.
    look_at_window ()
    {
        eval "$(xwininfo -id "$window" 2>/dev/null | sed -n \
            -e "s/^ *Absolute upper-left X: *\([0-9-]*\)$/x=\1/p" \
            -e "s/^ *Absolute upper-left Y: *\([0-9-]*\)$/y=\1/p" \
            -e "s/^ *Width: *\([0-9]*\)$/width=\1/p" \
            -e "s/^ *Height: *\([0-9]*\)$/height=\1/p")"
        place=$x,$y
    }
    is_framed ()
    {
        root=$(xwininfo -root | sed -n "s/^xwininfo: Window id: \([^ ]*\).*/\1/p")
        parent=$(xwininfo -tree -id "$window" | sed -n "s/^ *Parent window id: \([^ ]*\).*/\1/p")
        [ -n "$parent" ] && [ "$parent" != "$root" ]
    }
    menus_shown ()
    {
        xdotool search --onlyvisible --name "^menu\$" 2>/dev/null | wc -l
    }
    wait_for_menus ()
    {
        start_deadline
        until [ "$(menus_shown)" -eq "$1" ]; do
            past_deadline && return 1
            sleep 0.1
        done
    }

    start_deadline
    until window=$(xdotool search --onlyvisible --name "^FERULON\$" 2>/dev/null | head -1) &&
        [ -n "$window" ] && is_framed; do
        past_deadline && fail "the standalone program showed no window named FERULON in a frame of twm"
        sleep 0.1
    done

    # The editor fills the window but for a 4-pixel border at its right and foot.
    editor_origin ()
    {
        look_at_window
        left=$((x + width - 516)) top=$((y + height - 516))
    }
    colours_in_lpf_chooser ()
    {
        import -window root "$work/shot.png"
        "$magick_dir/convert" "$work/shot.png" -crop "92x32+$((left + 352))+$((top + 448))" -format %k info:
    }
    # The window has settled once it is drawn (a mapped window that a slow
    # build has not drawn yet is only black) and its place, which JUCE sends
    # again as it first draws, stays the same through three looks.
    start_deadline
    looks_alike=0
    while [ "$looks_alike" -lt 3 ]; do
        past_deadline && fail "the window did not settle"
        sleep 0.5
        earlier=${place:-}
        editor_origin
        if [ "$(colours_in_lpf_chooser)" -gt 1 ] && [ "$place" = "$earlier" ]; then
            looks_alike=$((looks_alike + 1))
        else
            looks_alike=0
        fi
    done
    start_place=$place

    # Fails with what went wrong at the current click and where the window is.
    fail_click ()
    {
        look_at_window
        fail "click $click on the $name chooser: $1 (the window stood at $start_place, now at $place)"
    }
    for chooser in $choosers; do
        name=${chooser%%:*} middle=${chooser#*:}
        xdotool mousemove $((left + ${middle%:*})) $((top + ${middle#*:}))
        sleep "$idle_seconds"
        click=1
        while [ "$click" -le "$clicks_per_chooser" ]; do
            xdotool click 1
            wait_for_menus 1 || fail_click "no menu opened"
            sleep "$menu_hold"
            [ "$(menus_shown)" -eq 1 ] || fail_click "the menu closed by itself"
            xdotool key Escape
            wait_for_menus 0 || fail_click "Escape did not close the menu"
            look_at_window
            [ "$place" = "$start_place" ] || fail_click "the window moved"
            click=$((click + 1))
        done
    done
    echo "each of $clicks_per_chooser clicks on the preset, HPF and LPF choosers opened a menu; the window stayed at $start_place"
' sh "$program" "$work"
