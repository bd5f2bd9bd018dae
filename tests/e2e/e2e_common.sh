# Shared by the end-to-end scripts: the tools they need, a work folder cleaned up at exit with
# every process they started, waiting on a condition, and a virtual X display.
# Sourced, not run.

. "$(dirname "${BASH_SOURCE[0]}")/../support/script_common.sh"

work=$(mktemp -d)
xvfb_pid=
program_pid=
wm_pid=
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2> /dev/null
    [ -n "$wm_pid" ] && kill "$wm_pid" 2> /dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2> /dev/null
    wait 2> /dev/null
    rm -rf "$work"
}
trap cleanup EXIT

# Polls a condition (a command) up to the given number of tenths of a second. A first
# window waits up to a minute: the first toolkit start on a new machine, with the whole test
# suite running beside it, once took more than 20 seconds.
wait_for() {
    local tenths=$1
    shift
    for ((i = 0; i < tenths; i++)); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}

# Starts Xvfb on a free display with the given extra options and points the toolkit at it and
# the settings at the work folder;
# in sanitizer builds every finding fails the run, except what the desktop's font and
# message-bus libraries keep to the end of the process.
start_display() {
    Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp "$@" 3> "$work/display" 2> "$work/xvfb.log" &
    xvfb_pid=$!
    wait_for 100 test -s "$work/display" || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    export DISPLAY=:$(head -n 1 "$work/display")
    export QT_QPA_PLATFORM=xcb
    export XDG_RUNTIME_DIR=$work
    # The program keeps its window's place and the View menu's choices there: each run starts
    # from none.
    export XDG_CONFIG_HOME=$work/config
    mkdir -p "$XDG_CONFIG_HOME"
    unset WAYLAND_DISPLAY
    printf 'leak:libfontconfig.so\nleak:libdbus-1.so\n' > "$work/lsan.supp"
    export LSAN_OPTIONS=suppressions=$work/lsan.supp
}

# Sets main_window to the program's main window; false while there is none.
main_window=
found_main() {
    main_window=$(xdotool search --onlyvisible --name '^ Quarvelin  Work In Progress v001$' 2> /dev/null | head -n 1)
    [ -n "$main_window" ]
}

# same_picture WIDTHxHEIGHT+X+Y PICTURE: that part of the screen is the picture exactly; the
# count of differing pixels is left in differing.
differing=
same_picture() {
    import -window root "$work/shot.png" 2> /dev/null &&
        convert "$work/shot.png" -crop "$1" +repage "$work/part.png" &&
        differing=$(compare -metric AE "$work/part.png" "$2" null: 2>&1) &&
        [ "$differing" = 0 ]
}
