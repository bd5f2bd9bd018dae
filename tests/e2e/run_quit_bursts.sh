#!/usr/bin/env bash
# The program ends soon after a right-click, however much is left to do: a level of 3,000
# blocks that each wait for a click, and a burst of 200 key presses queued in front of the
# click while the level runs. Each took tens of seconds when every wait and every queued key
# was paced to the display (100 s and 26 s); now each ends within a frame or two, and the
# bound of 8 seconds leaves room for a loaded machine and the sanitizers without letting
# either fault pass.
#   run_quit_bursts.sh <program> <quarvelin-level>
# Exits 77 (skipped) when the display server or the X tools are missing.
set -uo pipefail

program=${1:-}
tool=${2:-}
. "$(dirname "$0")/e2e_common.sh"
require_tools Xvfb xdotool
[ -x "$program" ] && [ -x "$tool" ] || fail "usage: $0 <program> <quarvelin-level>"
program=$(realpath "$program") tool=$(realpath "$tool")

start_display

find_window() { xdotool search --onlyvisible --name "$1" 2> /dev/null | head -n 1; }
main_window=
found_main() {
    main_window=$(find_window '^ Quarvelin  Work In Progress v001$')
    [ -n "$main_window" ]
}
ended() { ! kill -0 "$program_pid" 2> /dev/null; }

# Starts the program on a content tree and clicks into its window as given; then right-clicks
# and fails unless the program has ended with status 0 within 8 seconds.
run_and_quit() {
    local what=$1 content=$2
    shift 2
    (cd "$work" && exec "$program" --content "$content") > "$work/program.log" 2>&1 &
    program_pid=$!
    wait_for 600 found_main || fail "$what: the main window did not appear: $(cat "$work/program.log")"
    eval "$(xdotool getwindowgeometry --shell "$main_window")"
    xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2))
    sleep 0.5
    "$@"
    xdotool click 3
    wait_for 80 ended || fail "$what: the program had not ended 8 seconds after the right-click"
    wait "$program_pid"
    local status=$?
    program_pid=
    [ "$status" -eq 0 ] || fail "$what: status $status: $(cat "$work/program.log")"
}

waits=$work/waits
"$tool" new "$waits" > /dev/null || fail "quarvelin-level new failed"
level=$waits/QUARVLIN/RSRC/DEF/Level01.DEF
for ((i = 1; i <= 3000; i++)); do
    printf 'PRINT {\r    STRING "Block %d"\r    WAITCLICK\r}\r' "$i"
done > "$level"
run_and_quit "3,000 waits" "$waits" true

# The level that new writes flies the camera after its one wait. The keys are sent while
# its frames run, and queue behind them.
flight=$work/flight
"$tool" new "$flight" > /dev/null || fail "quarvelin-level new failed"
burst() {
    xdotool click 1
    sleep 0.5
    local keys=()
    for ((i = 0; i < 200; i++)); do keys+=(space); done
    xdotool key --delay 0 "${keys[@]}"
}
run_and_quit "200 key presses" "$flight" burst
echo PASSED
