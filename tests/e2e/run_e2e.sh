#!/usr/bin/env bash
# Runs the real program on a virtual X display and drives it like a user: mouse moves and
# clicks, a look at the picture, the About box opened with Alt+? and closed, help with F1,
# and the end on a right-click.
#   run_e2e.sh build <program> <content directory>   the program as built
#   run_e2e.sh installed <build directory>           installs the build into a fresh prefix
# Exits 77 (skipped) when the display server or the X tools are missing.
set -uo pipefail

mode=${1:-}
target=${2:-}
. "$(dirname "$0")/e2e_common.sh"
require_tools Xvfb xdotool import convert

case "$mode" in
build)
    program=$target
    content=${3:-}
    ;;
installed)
    prefix=$work/prefix
    cmake --install "$target" --prefix "$prefix" > "$work/install.log" 2>&1 ||
        fail "cmake --install: $(cat "$work/install.log")"
    program=$prefix/bin/quarvelin
    [ -x "$prefix/bin/quarvelin-level" ] || fail "not installed: bin/quarvelin-level"
    share=$prefix/share
    content=$share/quarvelin/content
    for file in applications/quarvelin.desktop icons/hicolor/32x32/apps/quarvelin.png \
        quarvelin/help/contents.html quarvelin/content/QUARVLIN/RSRC/DEF/Level01.DEF; do
        [ -f "$share/$file" ] || fail "not installed: share/$file"
    done
    ;;
*)
    echo "usage: $0 build <program> <content directory> | installed <build directory>"
    exit 2
    ;;
esac
[ -x "$program" ] || fail "no program at $program"

# A white root, so that the black picture stands out from the desktop behind it.
start_display -wr

# Run from elsewhere: the program finds its files through its own location.
(cd "$work" && exec "$program") > "$work/program.log" 2>&1 &
program_pid=$!

find_window() { xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1; }
wait_for 600 found_main || fail "the main window did not appear: $(cat "$work/program.log")"
eval "$(xdotool getwindowgeometry --shell "$main_window")"
left=$X top=$Y width=$WIDTH height=$HEIGHT
# The client area under the menu bar is 640 x 448, twice the picture in both directions.
[ "$width" -eq 640 ] && [ "$height" -gt 448 ] ||
    fail "window is ${width}x$height, not 640 wide with room for a menu bar over 448 rows"
client_top=$((top + height - 448))
centre_x=$((left + 320)) centre_y=$((client_top + 224))

shot=$work/shot.png
take_shot() { import -window root "$shot" 2> /dev/null; }
# The largest and smallest grey level of a rectangle of the last shot, 0 to 255.
level() { convert "$shot" -crop "$1x$2+$3+$4" +repage -colorspace gray -format "%[fx:int(255*$5)]" info:; }
region_black() { [ "$(level "$@" maxima)" -le 8 ]; }
region_white() { [ "$(level "$@" minima)" -ge 247 ]; }

# The level's first frames fill the 640 x 448 client area below the menu bar, to the
# window's right and bottom edges: not one flat colour, and lit at the top right where the sky
# shows (the greeting before them is white text on black at the left); the menu bar above it
# is light.
picture_shown() {
    take_shot &&
        [ $(($(level 640 448 "$left" "$client_top" maxima) - $(level 640 448 "$left" "$client_top" minima))) -ge 32 ] &&
        [ "$(level 200 60 $((left + 420)) "$client_top" mean)" -ge 40 ] &&
        region_white 1 10 $((left + 640)) $((client_top + 100)) &&
        region_white 10 1 $((left + 300)) $((client_top + 448)) &&
        [ "$(level 200 8 $((left + 2)) $((top + 2)) mean)" -ge 128 ]
}

if [ -n "$content" ] && grep -qi WAITCLICK "$content/QUARVLIN/RSRC/DEF/Level01.DEF"; then
    # The level holds its greeting until a click: text shows at the top left.
    greeting_shown() { take_shot && [ "$(level 300 30 "$left" $((client_top + 2)) maxima)" -ge 64 ]; }
    wait_for 100 greeting_shown || fail "no greeting while the level waits for a click"
    # Resized while it waits, the window shows the greeting stretched over the new client
    # area: black to its far corner, not the old picture in a corner of a white area.
    xdotool windowsize "$main_window" $((width + 160)) $((height + 120))
    stretched_again() { take_shot && region_black 100 80 $((left + width + 40)) $((top + height + 20)); }
    wait_for 100 stretched_again || fail "the greeting was not stretched over the resized window"
    xdotool windowsize "$main_window" "$width" "$height"
    wait_for 100 greeting_shown || fail "no greeting once the window had its first size again"
fi

xdotool mousemove "$centre_x" "$centre_y" click 1
xdotool mousemove $((left + 420)) $((client_top + 300)) mousedown 1 mousemove $((left + 200)) $((client_top + 150)) mouseup 1
xdotool mousemove "$centre_x" "$centre_y"
wait_for 100 picture_shown || fail "the presented picture does not fill the client area"
kill -0 "$program_pid" 2> /dev/null || fail "the program ended on a left click"

# Any key puts the camera back at its start, from where quarvelin-level draws the same
# picture: the part of the bundled level's first view that no actor or animation reaches (the
# house with its mural, 100 x 80 pixels from (188, 96) of the 320 x 224 picture) matches the
# tool's render pixel for pixel.
tool=$(dirname "$program")/quarvelin-level
if [ -x "$tool" ] && [ -n "$content" ]; then
    xdotool mousemove "$centre_x" "$centre_y" key --window "$main_window" space
    "$tool" render "$content" --out "$work/render.png" > /dev/null 2>&1 ||
        fail "quarvelin-level render failed"
    convert "$work/render.png" -crop 100x80+188+96 +repage "$work/render_part.png"
    same_as_render() {
        take_shot &&
            convert "$shot" -crop 640x448+"$left"+"$client_top" +repage -sample 50% \
                -crop 100x80+188+96 +repage "$work/window_part.png" &&
            [ "$(compare -metric AE "$work/window_part.png" "$work/render_part.png" null: 2>&1)" = 0 ]
    }
    wait_for 50 same_as_render || fail "the picture at the start cell differs from quarvelin-level render"
fi

# Alt+? opens the About box, centred over the main window; Escape closes it.
xdotool key --window "$main_window" alt+question
about=
found_about() {
    about=$(find_window '^About Quarvelin$')
    [ -n "$about" ]
}
wait_for 100 found_about || fail "Alt+? did not open the About box"
eval "$(xdotool getwindowgeometry --shell "$about")"
about_centre_x=$((X + WIDTH / 2)) about_centre_y=$((Y + HEIGHT / 2))
window_centre_y=$((top + height / 2))
[ $((about_centre_x - (left + 320))) -ge -2 ] && [ $((about_centre_x - (left + 320))) -le 2 ] &&
    [ $((about_centre_y - window_centre_y)) -ge -2 ] && [ $((about_centre_y - window_centre_y)) -le 2 ] ||
    fail "the About box is not centred over the window"
about_shown() { take_shot && [ "$(level 40 10 $((X + 4)) $((Y + HEIGHT - 14)) minima)" -ge 128 ]; }
wait_for 50 about_shown || fail "the About box is not drawn"
xdotool key --window "$about" Escape
about_closed() { [ -z "$(find_window '^About Quarvelin$')" ]; }
wait_for 100 about_closed || fail "Escape did not close the About box"
wait_for 100 picture_shown || fail "the picture did not come back after the About box"

# F1 opens the help document; it is moved aside so that the window stays reachable.
xdotool mousemove "$centre_x" "$centre_y"
help_window=
found_help() {
    help_window=$(find_window '^Quarvelin Help$')
    [ -n "$help_window" ]
}
# The About box's modal loop may still be ending on a busy machine, and the toolkit drops
# keys meant for a window a modal box still blocks: press F1 again until help opens.
for attempt in 1 2 3 4 5; do
    xdotool key --window "$main_window" F1
    wait_for 60 found_help && break
done
[ -n "$help_window" ] || fail "F1 did not open help ($(find_window '^Quarvelin$' > /dev/null && echo a message box instead))"
xdotool windowmove "$help_window" 700 500

# A right-click ends the program.
xdotool mousemove "$centre_x" "$centre_y" click 3
ended() { ! kill -0 "$program_pid" 2> /dev/null; }
wait_for 100 ended || fail "the program did not end on a right-click"
wait "$program_pid"
status=$?
program_pid=
# A right-click is a normal way out: status 0, so that make run reports no error.
[ "$status" -eq 0 ] || fail "the program ended with status $status: $(cat "$work/program.log")"
echo "PASSED ($mode)"
