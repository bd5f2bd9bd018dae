#!/usr/bin/env bash
# Without a display the program says what is missing in one line and ends with status 1:
# that no display is named at all, or which named one cannot be opened.
#   run_no_display.sh <program>
set -uo pipefail

program=${1:-}
[ -x "$program" ] || { echo "FAILED: no program at $program"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/runtime"

failed=0
check() {
    local name=$1 expected=$2
    shift 2
    env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$work/runtime" "$@" \
        "$program" > "$work/out" 2> "$work/err" < /dev/null
    local status=$?
    if [ "$status" -ne 1 ] || [ "$(cat "$work/err")" != "$expected" ]; then
        echo "FAILED ($name): status $status, said: $(cat "$work/err")"
        failed=1
    fi
}

check "no display named" \
    'quarvelin: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY names one'
# Display numbers this high are never served here.
check "an X display that is not there" \
    'quarvelin: cannot open the display ":987" (DISPLAY): no display server answers there' \
    DISPLAY=:987
check "a Wayland display that is not there" \
    'quarvelin: cannot open the display "quarvelin-nowhere" (WAYLAND_DISPLAY): no display server answers there' \
    WAYLAND_DISPLAY=quarvelin-nowhere
[ "$failed" -eq 0 ] && echo "PASSED"
exit "$failed"
