#!/usr/bin/env bash
# A flight recorded in the window replays exactly: the program flies a level made by `new`
# on a virtual X display with --record while xdotool moves the cursor, holds the left button
# and presses a key, and comes to rest; the window's last picture then equals, pixel for
# pixel, quarvelin-level render --flight of the recording (scaled by 2). Two headless
# replays give the same picture at every 10th tick, and the program's own --replay (then
# live, with the cursor at rest) ends on the same picture.
#   run_flight_replay.sh <quarvelin> <quarvelin-level>
# Exits 77 (skipped) when the display server or the X tools are missing.
set -uo pipefail

program=${1:-}
tool=${2:-}
. "$(dirname "$0")/e2e_common.sh"
require_tools Xvfb xdotool import compare

"$tool" new "$work/level" || fail "quarvelin-level new"
"$tool" render "$work/level" --ticks 1 --scale 2 --out "$work/at-rest.png" ||
    fail "quarvelin-level render"

start_display
export HOME=$work XDG_CONFIG_HOME=$work/config

client_area() {
    eval "$(xdotool getwindowgeometry --shell "$main_window")"
    left=$X client_top=$((Y + HEIGHT - 448))
    centre_x=$((left + 320)) centre_y=$((client_top + 224))
}
# The picture stays the same for a while: the camera has come to rest.
at_rest() {
    import -window root "$work/before.png" 2> /dev/null && sleep 0.3 &&
        import -window root "$work/after.png" 2> /dev/null &&
        [ "$(compare -metric AE "$work/before.png" "$work/after.png" null: 2>&1)" = 0 ]
}
ended() { ! kill -0 "$program_pid" 2> /dev/null; }

"$program" --content "$work/level" --record "$work/flight.txt" > "$work/program.log" 2>&1 &
program_pid=$!
wait_for 600 found_main || fail "the main window did not appear: $(cat "$work/program.log")"
client_area
xdotool mousemove "$centre_x" "$centre_y"
sleep 0.3
xdotool click 1
sleep 0.2
# Left and ahead, a key's reset, right and back, up with the left button held, then rest.
xdotool mousemove $((centre_x - 40)) $((centre_y - 33))
sleep 0.4
xdotool key --window "$main_window" space
xdotool mousemove $((centre_x + 21)) $((centre_y - 18))
sleep 0.3
xdotool mousemove $((centre_x + 5)) $((centre_y - 20)) mousedown 1
sleep 0.2
xdotool mouseup 1 mousemove "$centre_x" "$centre_y"
wait_for 50 at_rest || fail "the camera did not come to rest"
import -window root "$work/shot.png" 2> /dev/null || fail "no screenshot"
convert "$work/shot.png" -crop "640x448+$left+$client_top" +repage "$work/window.png"
xdotool click 3
wait_for 100 ended || fail "the program did not end on a right-click"
program_pid=
[ -s "$work/flight.txt" ] || fail "no recording was written: $(cat "$work/program.log")"
grep -qx 'end right-button' "$work/flight.txt" || fail "the recording does not end by the right button"
grep -Eq '^[0-9]+ -?[0-9]+ -?[0-9]+ L$' "$work/flight.txt" || fail "no tick held the left button"
grep -Eq '^[0-9]+ -?[0-9]+ -?[0-9]+ L?R$' "$work/flight.txt" || fail "no tick put the camera back"

"$tool" render "$work/level" --flight "$work/flight.txt" --scale 2 --out "$work/replay.png" ||
    fail "quarvelin-level render --flight: $(cat "$work/flight.txt")"
differing=$(compare -metric AE "$work/window.png" "$work/replay.png" null: 2>&1)
[ "$differing" = 0 ] || fail "the replay's last picture differs from the window's in $differing pixels"
differing=$(compare -metric AE "$work/at-rest.png" "$work/replay.png" null: 2>&1)
[ "$differing" != 0 ] || fail "the flight did not move the camera"

for run in 1 2; do
    "$tool" render "$work/level" --flight "$work/flight.txt" --every 10 --out-dir "$work/replay$run" ||
        fail "quarvelin-level render --flight --every 10"
done
[ -n "$(ls "$work/replay1")" ] || fail "no picture of every 10th tick"
diff -r "$work/replay1" "$work/replay2" > /dev/null || fail "two replays differ"

"$program" --content "$work/level" --replay "$work/flight.txt" --replay-then-live > "$work/replay.log" 2>&1 &
program_pid=$!
wait_for 600 found_main || fail "the main window did not appear: $(cat "$work/replay.log")"
client_area
xdotool mousemove "$centre_x" "$centre_y"
wait_for 200 same_picture "640x448+$left+$client_top" "$work/replay.png" ||
    fail "the program's replay ends on a picture that differs from the render in $differing pixels"
xdotool click 3
wait_for 100 ended || fail "the program did not end on a right-click"
program_pid=
echo "PASSED"
