#!/usr/bin/env bash
# Without a display the program says what is missing and ends with status 1, whether no
# display is named at all or the one named cannot be opened.
#   run_no_display.sh <program>
set -uo pipefail

program=${1:-}
[ -x "$program" ] || { echo "FAILED: no program at $program"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"
expected='quarvelin: cannot open a display (set DISPLAY or WAYLAND_DISPLAY)'

failed=0
check() {
    local name=$1
    shift
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$@" \
        "$program" > "$work/out" 2> "$work/err" < /dev/null
    local status=$?
    if [ "$status" -ne 1 ] || ! grep -qxF "$expected" "$work/err"; then
        echo "FAILED ($name): status $status, said: $(cat "$work/err")"
        failed=1
    fi
}

check "no display named"
# Display numbers this high are never served here.
check "an X display that is not there" DISPLAY=:987
check "a Wayland display that is not there" WAYLAND_DISPLAY=quarvelin-nowhere
[ "$failed" -eq 0 ] && echo "PASSED"
exit "$failed"
