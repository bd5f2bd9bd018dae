#!/usr/bin/env bash
# The window's picture and quarvelin-level render agree: a level made by `new` is shown by
# the program on a virtual X display with the mouse at rest in the window's centre and the
# camera put back at its start by a key; the client area then holds, pixel for pixel, the
# tool's drawing of the same level scaled by 2. F12 writes the same picture, unscaled, into
# the pictures folder and prints its path; F11 shows it full screen at the largest whole
# scale, centred on black.
#   run_render_compare.sh <quarvelin> <quarvelin-level>
# Exits 77 (skipped) when the display server or the X tools are missing.
set -uo pipefail

program=${1:-}
tool=${2:-}
. "$(dirname "$0")/e2e_common.sh"
require_tools Xvfb xdotool import compare

"$tool" new "$work/level" || fail "quarvelin-level new"
for scale in 1 2 3; do
    "$tool" render "$work/level" --ticks 3 --scale $scale --out "$work/render$scale.png" ||
        fail "quarvelin-level render"
done

start_display
export HOME=$work XDG_CONFIG_HOME=$work/config
mkdir -p "$work/config" "$work/Pictures"
echo 'XDG_PICTURES_DIR="$HOME/Pictures"' > "$work/config/user-dirs.dirs"

"$program" --content "$work/level" > "$work/program.log" 2>&1 &
program_pid=$!
wait_for 600 found_main || fail "the main window did not appear: $(cat "$work/program.log")"
eval "$(xdotool getwindowgeometry --shell "$main_window")"
left=$X client_top=$((Y + HEIGHT - 448))

# The level waits for a click, so the camera stays at its start until the cursor has come
# to rest in the centre, where nothing moves.
xdotool mousemove $((left + 320)) $((client_top + 224))
sleep 0.3
xdotool click 1
wait_for 50 same_picture "640x448+$left+$client_top" "$work/render2.png" ||
    fail "the window's picture differs from the render in $differing pixels"

xdotool key --window "$main_window" F12
shot_written() { ls "$work"/Pictures/quarvelin-*.png > /dev/null 2>&1; }
wait_for 50 shot_written || fail "F12 wrote no picture into the pictures folder"
saved=$(ls "$work"/Pictures/quarvelin-*.png | head -n 1)
differing=$(compare -metric AE "$saved" "$work/render1.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the F12 picture differs from the render in $differing pixels"
wait_for 20 grep -qF "$saved" "$work/program.log" || fail "F12 did not print the picture's path"

# Full screen on 1024 x 768: three times the picture, 960 x 672, with black bands round it.
# Full screen is the window manager's to give: one is started now, where one is installed.
full_screen() {
    eval "$(xdotool getwindowgeometry --shell "$main_window")"
    [ "$WIDTH" -eq 1024 ] && [ "$HEIGHT" -eq 768 ]
}
if command -v openbox > /dev/null; then
    openbox > "$work/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 0.5
    xdotool key --window "$main_window" F11
    wait_for 50 full_screen || fail "F11 did not make the window full screen"
    xdotool mousemove 512 384
    sleep 0.3
    xdotool key --window "$main_window" space
    wait_for 50 same_picture "960x672+32+48" "$work/render3.png" ||
        fail "the full-screen picture differs from the render in $differing pixels"
    for band in "1024x48+0+0" "1024x48+0+720" "32x768+0+0" "32x768+992+0"; do
        convert "$work/shot.png" -crop "$band" +repage -format "%[fx:maxima]" info: | grep -qx 0 ||
            fail "the band $band round the full-screen picture is not black"
    done
else
    echo "full screen not tried: openbox is not installed"
fi

xdotool click 3
wait_for 100 eval '! kill -0 "$program_pid" 2> /dev/null' || fail "the program did not end"
program_pid=

# A level with an error: silent but for one line pointing at the check, or every finding
# with --warnings.
cp -r "$work/level" "$work/broken"
printf 'NEWTEXTURE Sky {\r\n    FILENAME "Room:Nowhere"\r\n}\r\n' > "$work/broken/QUARVLIN/RSRC/DEF/Level01.DEF"
run_broken() {
    "$program" --content "$work/broken" "$@" > "$work/broken.log" 2>&1 &
    program_pid=$!
    wait_for 600 found_main || fail "the main window did not appear: $(cat "$work/broken.log")"
    xdotool click 3
    wait_for 100 eval '! kill -0 "$program_pid" 2> /dev/null' || fail "the program did not end"
    program_pid=
}
run_broken
grep -q "reported 1 error; quarvelin-level check '$work/broken' --level 'Level01' lists them" \
    "$work/broken.log" || fail "no line about the level's error: $(cat "$work/broken.log")"
run_broken --warnings
grep -qF 'QUARVLIN/RSRC/DEF/Level01.DEF:2: error: image "Room:Nowhere" not found' \
    "$work/broken.log" || fail "--warnings did not print the finding: $(cat "$work/broken.log")"
echo "PASSED"
