#!/usr/bin/env bash
# The author's loop on a virtual X display: the program runs with --watch on a level made by
# `new`, and every save shows at once. A texture's file changed in a DEF, a PCX replaced by
# an editor's save-by-rename: each time the window's picture becomes, within a second, exactly
# what quarvelin-level render draws for the edited level. A broken file opens the findings
# window (its title counts the error, --warnings prints it with its file and line) while the
# rest still draws; mended, the list is empty. F5, F3, Escape and the other author's keys
# leave the camera where it is; a resize round a resting cursor does not move it; with the
# hold on, a cursor outside the window or another window with the focus stops it, without the
# hold it flies on. Ctrl+Q quits with status 0, and the next run opens the window at the size
# it had. Full screen (F11) under a resting cursor leaves the camera alone; Escape leaves it.
#   run_authoring.sh <quarvelin> <quarvelin-level>
# Exits 77 (skipped) when the display server or the X tools are missing.
set -uo pipefail

program=${1:-}
tool=${2:-}
. "$(dirname "$0")/e2e_common.sh"
require_tools Xvfb xdotool import compare convert

level=$work/level
"$tool" new "$level" > /dev/null || fail "quarvelin-level new"
defs=$level/QUARVLIN/RSRC/DEF
room=$level/QUARVLIN/RSRC/PCX/Room
# render_now NAME: the level as it is now, at twice its size, as the window shows it.
render_now() {
    "$tool" render "$level" --ticks 3 --scale 2 --out "$work/$1.png" > /dev/null 2>&1 ||
        fail "quarvelin-level render ($1)"
}
render_now start

start_display
export HOME=$work

main_window=
found_main() {
    main_window=$(xdotool search --onlyvisible --name '^ Quarvelin  Work In Progress v001$' 2> /dev/null | head -n 1)
    [ -n "$main_window" ]
}
found_title() { xdotool search --onlyvisible --name "$1" > /dev/null 2>&1; }
differing=
# same_picture RENDER: the client area is the render exactly.
same_picture() {
    import -window root "$work/shot.png" 2> /dev/null &&
        convert "$work/shot.png" -crop "640x448+$left+$client_top" +repage "$work/part.png" &&
        differing=$(compare -metric AE "$work/part.png" "$1" null: 2>&1) &&
        [ "$differing" = 0 ]
}
# Two looks at the client area a few frames apart agree.
shot_client() {
    import -window root "$work/shot.png" 2> /dev/null &&
        convert "$work/shot.png" -crop "640x448+$left+$client_top" +repage "$1"
}
place() {
    eval "$(xdotool getwindowgeometry --shell "$main_window")"
    left=$X client_top=$((Y + HEIGHT - 448)) width=$WIDTH height=$HEIGHT
    centre_x=$((left + 320)) centre_y=$((client_top + 224))
}
start_program() {
    "$program" --watch --warnings --content "$level" > "$work/program.log" 2>&1 &
    program_pid=$!
    wait_for 200 found_main || fail "the main window did not appear: $(cat "$work/program.log")"
    # Room on every side, for the window to grow into.
    xdotool windowmove --sync "$main_window" 150 120
    place
    # The level waits for a click: given at the centre, where nothing moves the camera.
    xdotool mousemove "$centre_x" "$centre_y"
    sleep 0.3
    xdotool click 1
}
start_program
wait_for 50 same_picture "$work/start.png" ||
    fail "the first picture differs from the render in $differing pixels"

# A texture's file changed in the DEF: the walls take the floor's tiles.
sed -i 's/FILENAME "Room:Stone"/FILENAME "Room:Tiles"/' "$defs/Level01.DEF"
render_now def_edit
wait_for 10 same_picture "$work/def_edit.png" ||
    fail "within a second of the DEF's change the picture differs from the render in $differing pixels"

# A PCX saved by rename, as editors do: the tiles become stone.
cp "$room/Stone.PCX" "$room/Tiles.PCX.new" && mv "$room/Tiles.PCX.new" "$room/Tiles.PCX"
render_now pcx_edit
wait_for 10 same_picture "$work/pcx_edit.png" ||
    fail "within a second of the PCX's save the picture differs from the render in $differing pixels"

# Broken: the findings window opens by itself and counts the error; the rest still draws.
sed -i '0,/FILENAME "Room:Tiles"/s//FILENAME "Room:Nowhere"/' "$defs/Level01.DEF"
render_now broken
wait_for 20 found_title '^Findings: 1 error, 1 warning$' ||
    fail "no findings window counting the error: $(xdotool search --name Findings getwindowname %@ 2>&1)"
# Moved aside, so that the picture can be seen.
findings=$(xdotool search --onlyvisible --name '^Findings: ' | head -n 1)
xdotool windowmove "$findings" $((left + width + 10)) 0
grep -qF 'QUARVLIN/RSRC/DEF/Level01.DEF:5: error: image "Room:Nowhere" not found' "$work/program.log" ||
    fail "the reload's findings do not name the file and line: $(cat "$work/program.log")"
wait_for 10 same_picture "$work/broken.png" ||
    fail "the broken level's picture differs from the render in $differing pixels"
sed -i 's/FILENAME "Room:Nowhere"/FILENAME "Room:Stone"/' "$defs/Level01.DEF"
wait_for 20 found_title '^Findings: 0 errors, 0 warnings$' || fail "the mended level's findings are not empty"

# Fly away from the start. Without the hold, a cursor that leaves the window leaves its last
# position driving the camera.
xdotool mousemove $((centre_x + 100)) $((centre_y - 60))
sleep 0.3
xdotool mousemove $((left + 700)) $((client_top + 100))
shot_client "$work/flying1.png"
sleep 0.5
shot_client "$work/flying2.png"
[ "$(compare -metric AE "$work/flying1.png" "$work/flying2.png" null: 2>&1)" != 0 ] ||
    fail "without the hold the camera stopped when the cursor left the window"
# Rest at the centre.
xdotool mousemove "$centre_x" "$centre_y"
sleep 0.3
shot_client "$work/away.png"
same_picture "$work/pcx_edit.png" && fail "the camera did not fly"
# The author's keys leave the camera where it is.
for key in F5 F3 F3 Escape; do
    xdotool key --window "$main_window" "$key"
done
kept_place() {
    shot_client "$work/now.png" &&
        differing=$(compare -metric AE "$work/now.png" "$work/away.png" null: 2>&1) && [ "$differing" = 0 ]
}
wait_for 20 kept_place || fail "F5, F3 or Escape moved the camera ($differing pixels differ)"
# Shift+F5: the start cell, after the greeting's wait for a click.
xdotool key --window "$main_window" shift+F5
# greeting [X Y]: the greeting's text at the top of the client area (at X, Y on the screen),
# black below it.
greeting() {
    local x=${1:-$left} y=${2:-$client_top}
    import -window root "$work/shot.png" 2> /dev/null &&
        [ "$(convert "$work/shot.png" -crop "640x40+$x+$y" +repage -format "%[fx:int(255*maxima)]" info:)" -ge 64 ] &&
        [ "$(convert "$work/shot.png" -crop "640x300+$x+$((y + 100))" +repage -format "%[fx:int(255*maxima)]" info:)" -le 8 ]
}
wait_for 20 greeting || fail "Shift+F5 did not show the greeting"
xdotool click 1
wait_for 20 same_picture "$work/pcx_edit.png" || fail "Shift+F5 did not put the camera back at its start"

# A resize about the resting cursor: the window grows by as much on every side, so the cursor
# stays at its centre, but no mouse message says so. It is done while Shift+F5's greeting
# waits, when no frame runs, so that no frame falls between the size and the move.
xdotool key --window "$main_window" shift+F5
wait_for 20 greeting || fail "Shift+F5 did not show the greeting before the resize"
xdotool windowsize "$main_window" $((width + 160)) $((height + 120)) \
    windowmove "$main_window" $((left - 80)) $((client_top - (height - 448) - 60))
wait_for 20 eval '[ "$(xdotool getwindowgeometry "$main_window" | grep -c "$((width + 160))x$((height + 120))")" = 1 ]'
xdotool click 1
at_rest() {
    shot_client "$work/rest1.png" && sleep 0.3 && shot_client "$work/rest2.png" &&
        [ "$(compare -metric AE "$work/rest1.png" "$work/rest2.png" null: 2>&1)" = 0 ]
}
wait_for 10 at_rest || fail "a resize under a resting cursor moved the camera"
# And back, the same way: the picture is the start's again.
xdotool key --window "$main_window" shift+F5
wait_for 20 greeting $((left - 80)) $((client_top - 60)) || fail "Shift+F5 did not show the greeting in the larger window"
xdotool windowsize "$main_window" "$width" "$height" \
    windowmove "$main_window" "$left" $((client_top - (height - 448)))
wait_for 20 eval '[ "$(xdotool getwindowgeometry "$main_window" | grep -c "${width}x$height")" = 1 ]'
xdotool click 1
wait_for 20 same_picture "$work/pcx_edit.png" || fail "a resize under a resting cursor moved the camera"

# Quit at another size, which the next run takes up again.
xdotool windowsize "$main_window" $((width + 100)) $((height + 50))
wait_for 20 eval '[ "$(xdotool getwindowgeometry "$main_window" | grep -c "$((width + 100))x$((height + 50))")" = 1 ]'
xdotool key --window "$main_window" ctrl+q
wait_for 100 eval '! kill -0 "$program_pid" 2> /dev/null' || fail "Ctrl+Q did not end the program"
wait "$program_pid"
status=$?
program_pid=
[ "$status" = 0 ] || fail "Ctrl+Q ended the program with status $status"

# The hold, on in the settings: a cursor outside the picture stops the camera.
settings=$XDG_CONFIG_HOME/Quarvelin/quarvelin.ini
grep -q '^holdCamera=0' "$settings" || fail "the hold was not remembered off: $(cat "$settings")"
sed -i 's/^holdCamera=0/holdCamera=1/' "$settings"
"$program" --watch --content "$level" > "$work/program.log" 2>&1 &
program_pid=$!
wait_for 200 found_main || fail "the main window did not appear again: $(cat "$work/program.log")"
eval "$(xdotool getwindowgeometry --shell "$main_window")"
[ "$WIDTH" = $((width + 100)) ] && [ "$HEIGHT" = $((height + 50)) ] ||
    fail "the window came back at ${WIDTH}x$HEIGHT, not $((width + 100))x$((height + 50))"
xdotool windowsize "$main_window" "$width" "$height"
wait_for 20 eval '[ "$(xdotool getwindowgeometry "$main_window" | grep -c "${width}x$height")" = 1 ]'
place
xdotool mousemove "$centre_x" "$centre_y"
sleep 0.3
xdotool click 1
wait_for 50 same_picture "$work/pcx_edit.png" || fail "the second run does not start at the start"
xdotool mousemove $((centre_x + 100)) $((centre_y - 60))
sleep 0.3
xdotool mousemove $((left + 700)) $((client_top + 100)) # off the window's right
sleep 0.3
shot_client "$work/held1.png"
sleep 0.5
shot_client "$work/held2.png"
[ "$(compare -metric AE "$work/held1.png" "$work/held2.png" null: 2>&1)" = 0 ] ||
    fail "with the hold on the camera flew on while the cursor was away"
# Back over the picture it flies; with the focus in another window (the findings window,
# opened by a broken file) it is held again.
xdotool mousemove $((centre_x + 100)) $((centre_y - 60))
shot_client "$work/flying1.png"
sleep 0.5
shot_client "$work/flying2.png"
[ "$(compare -metric AE "$work/flying1.png" "$work/flying2.png" null: 2>&1)" != 0 ] ||
    fail "with the hold on the camera did not fly over the picture"
sed -i '0,/FILENAME "Room:Stone"/s//FILENAME "Room:Nowhere"/' "$defs/Level01.DEF"
wait_for 20 found_title '^Findings: 1 error, 1 warning$' || fail "no findings window in the second run"
findings=$(xdotool search --onlyvisible --name '^Findings: ' | head -n 1)
xdotool windowmove "$findings" $((left + width + 10)) 0 windowfocus --sync "$findings"
sleep 0.3
shot_client "$work/held1.png"
sleep 0.5
shot_client "$work/held2.png"
[ "$(compare -metric AE "$work/held1.png" "$work/held2.png" null: 2>&1)" = 0 ] ||
    fail "with the hold on the camera flew on while another window had the focus"
xdotool windowfocus --sync "$main_window"
xdotool key --window "$main_window" ctrl+q
wait_for 100 eval '! kill -0 "$program_pid" 2> /dev/null' || fail "Ctrl+Q did not end the second run"
program_pid=

# Full screen under a cursor at rest in the middle of the screen: the camera stays at its
# start; Escape leaves full screen. Full screen is the window manager's to give: one is started, where installed.
if command -v openbox > /dev/null; then
    sed -i 's/FILENAME "Room:Nowhere"/FILENAME "Room:Stone"/' "$defs/Level01.DEF"
    rm -f "$XDG_CONFIG_HOME/Quarvelin/quarvelin.ini"
    "$tool" render "$level" --ticks 3 --scale 3 --out "$work/start3.png" > /dev/null 2>&1 ||
        fail "quarvelin-level render (scale 3)"
    "$program" --content "$level" > "$work/program.log" 2>&1 &
    program_pid=$!
    wait_for 200 found_main || fail "the main window did not appear a third time: $(cat "$work/program.log")"
    place
    xdotool mousemove "$centre_x" "$centre_y"
    sleep 0.3
    xdotool click 1
    wait_for 50 same_picture "$work/pcx_edit.png" || fail "the third run does not start at the start"
    openbox > "$work/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 0.5
    # The cursor comes to rest in the middle of the screen, off the window's centre; in full
    # screen it is the picture's centre. Only a position read again after the change keeps
    # the camera still: the last mouse message gave a place far from it.
    xdotool mousemove 512 384
    xdotool key --window "$main_window" F11
    full_screen() {
        eval "$(xdotool getwindowgeometry --shell "$main_window")"
        [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ]
    }
    wait_for 50 full_screen || fail "F11 did not make the window full screen"
    xdotool key --window "$main_window" space
    sleep 0.5
    full_same() {
        import -window root "$work/shot.png" 2> /dev/null &&
            convert "$work/shot.png" -crop 960x672+32+48 +repage "$work/part.png" &&
            differing=$(compare -metric AE "$work/part.png" "$work/start3.png" null: 2>&1) &&
            [ "$differing" = 0 ]
    }
    wait_for 20 full_same || fail "full screen under a resting cursor moved the camera ($differing pixels)"
    xdotool key --window "$main_window" Escape
    wait_for 50 eval '! full_screen' || fail "Escape did not leave full screen"
    xdotool key --window "$main_window" ctrl+q
    wait_for 100 eval '! kill -0 "$program_pid" 2> /dev/null' || fail "Ctrl+Q did not end the third run"
    program_pid=
else
    echo "full screen not tried: openbox is not installed"
fi
echo "PASSED"
