#!/usr/bin/env bash
# The window's picture and quarvelin-level render agree: a level made by `new` is shown by
# the program on a virtual X display with the mouse at rest in the window's centre and the
# camera put back at its start by a key; the client area then holds, pixel for pixel, the
# tool's drawing of the same level scaled by 2.
#   run_render_compare.sh <quarvelin> <quarvelin-level>
# Exits 77 (skipped) when the display server or the X tools are missing.
set -uo pipefail

program=${1:-}
tool=${2:-}
for needed in Xvfb xdotool import compare; do
    if ! command -v "$needed" > /dev/null; then
        echo "SKIPPED: $needed is not installed (Debian packages xvfb, xdotool, imagemagick)"
        exit 77
    fi
done

work=$(mktemp -d)
xvfb_pid=
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "FAILED: $*"
    exit 1
}
wait_for() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

"$tool" new "$work/level" || fail "quarvelin-level new"
"$tool" render "$work/level" --ticks 3 --scale 2 --out "$work/render.png" || fail "quarvelin-level render"

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3> "$work/display" 2> "$work/xvfb.log" &
xvfb_pid=$!
wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
export DISPLAY=:$(head -n 1 "$work/display")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work
unset WAYLAND_DISPLAY
printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' > "$work/lsan.supp"
export LSAN_OPTIONS=suppressions=$work/lsan.supp

"$program" --content "$work/level" > "$work/program.log" 2>&1 &
program_pid=$!
main_window=
found_main() {
    main_window=$(xdotool search --onlyvisible --name '^ Quarvelin  Work In Progress v001$' 2> /dev/null | head -n 1)
    [ -n "$main_window" ]
}
wait_for 200 found_main || fail "the main window did not appear: $(cat "$work/program.log")"
eval "$(xdotool getwindowgeometry --shell "$main_window")"
left=$X client_top=$((Y + HEIGHT - 448))

# At rest in the centre nothing moves; the key puts the camera back where it started.
xdotool mousemove $((left + 320)) $((client_top + 224))
sleep 0.3
xdotool key --window "$main_window" space
differing=
same_picture() {
    import -window root "$work/shot.png" 2> /dev/null &&
        convert "$work/shot.png" -crop "640x448+$left+$client_top" +repage "$work/client.png" &&
        differing=$(compare -metric AE "$work/client.png" "$work/render.png" null: 2>&1) &&
        [ "$differing" = 0 ]
}
wait_for 50 same_picture ||
    fail "the window's picture differs from the render in $differing pixels"

xdotool click 3
wait_for 100 eval '! kill -0 "$program_pid" 2> /dev/null' || fail "the program did not end"
program_pid=
echo "PASSED"
