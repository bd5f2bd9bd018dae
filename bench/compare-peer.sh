#!/usr/bin/env bash
# Frame speed beside Mesa's software OpenGL on the same scene: the default 32 x 32 x 32 random
# world from its start camera at 320 x 224. Runs the whole-frame benchmark (a frame tick
# without the presentation), then the GL peer (llvmpipe on one and on every thread, softpipe,
# and its per-pixel floor), then the whole-frame benchmark again, and prints one table of
# medians with Quarvelin's ratio to each: last, the floor scaled to the pixels the frame
# itself writes (overdraw counted), how near the frame comes to its own limit.
#
#   bench/compare-peer.sh            (or: make bench-peer)
#
# Knobs (environment): BUILD=build  REPEAT=5 (repetitions of the frame benchmark per half)
#   PEER_REPEAT=3 (runs of each peer configuration)  PEER_DIR=<the glcubes peer>
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
BUILD=${BUILD:-build}
REPEAT=${REPEAT:-5}
PEER_REPEAT=${PEER_REPEAT:-3}
case "$BUILD" in /*) build_dir="$BUILD" ;; *) build_dir="$root/$BUILD" ;; esac
FRAME_BENCH="$build_dir/bench/app/bench_app"
FRAME_FILTER='^BM_FrameTickDefaultWorld$'

# The peer sits beside the project: ../shared/peers/glcubes from the repository's root (from a
# worktree, beside the main checkout that holds the common git directory).
find_peer() {
    local common
    if [ -n "${PEER_DIR:-}" ]; then
        echo "$PEER_DIR"
        return
    fi
    common="$(git -C "$root" rev-parse --path-format=absolute --git-common-dir 2>/dev/null || true)"
    for candidate in "$root/../shared/peers/glcubes" "${common:+$common/../../shared/peers/glcubes}"; do
        if [ -n "$candidate" ] && [ -x "$candidate/run.sh" ]; then
            (cd "$candidate" && pwd)
            return
        fi
    done
    echo "compare-peer: the glcubes peer was not found; set PEER_DIR" >&2
    exit 1
}
peer="$(find_peer)"

if [ ! -x "$FRAME_BENCH" ]; then
    echo "compare-peer: $FRAME_BENCH is missing; build first (make bench-peer does)" >&2
    exit 1
fi

# Frames per second of each repetition of the whole-frame benchmark, one per line, each with
# the pixels a frame writes (overdraw counted) and its source-row steps.
frame_rates() {
    "$FRAME_BENCH" --benchmark_filter="$FRAME_FILTER" --benchmark_repetitions="$REPEAT" \
        --benchmark_format=csv 2>/dev/null |
        awk -F, -v want="\"BM_FrameTickDefaultWorld\"" '
            NR == 1 { for (i = 1; i <= NF; i++) column[$i] = i }
            $1 == want || $1 ~ /^"BM_FrameTickDefaultWorld\/repeats:/ {
                unit = $5; gsub(/"/, "", unit)
                scale = unit == "ns" ? 1e9 : unit == "us" ? 1e6 : unit == "ms" ? 1e3 : 1
                written = column["\"pixels_written\""]; steps = column["\"source_row_steps\""]
                if ($3 > 0) printf "%.1f %.0f %.0f\n", scale / $3, written ? $written : 0, steps ? $steps : 0
            }'
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print 0; else if (NR % 2) print v[(NR + 1) / 2]; else print (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

echo "whole frame, first half ($REPEAT repetitions)..." >&2
frame_rates >"$work/frames"
echo "glcubes peer ($PEER_REPEAT runs of each configuration)..." >&2
SCENE_ARGS=--floor BACKENDS=osmesa FMTS=rgba8 EXTRAS=0 PIXLIMIT=1 REPEAT="$PEER_REPEAT" \
    "$peer/run.sh" >"$work/peer" 2>"$work/peer.log" || {
    cat "$work/peer.log" >&2
    echo "compare-peer: the peer failed" >&2
    exit 1
}
echo "whole frame, second half ($REPEAT repetitions)..." >&2
frame_rates >>"$work/frames"

if [ ! -s "$work/frames" ]; then
    echo "compare-peer: the whole-frame benchmark gave no figures" >&2
    exit 1
fi
ours=$(cut -d' ' -f1 "$work/frames" | median)
written=$(cut -d' ' -f2 "$work/frames" | median)
steps=$(cut -d' ' -f3 "$work/frames" | median)
peer_fps() { awk -v n="$1" '$1 ~ n { print $2; exit }' "$work/peer"; }
llvm1=$(peer_fps '^osmesa-llvmpipe-1thread-rgba8$')
llvmall=$(peer_fps '^osmesa-llvmpipe-default[0-9]+threads-rgba8$')
soft=$(peer_fps '^osmesa-softpipe-rgba8$')
floor=$(peer_fps '^cpu-limit-lut64k-O2$')
threads=$(nproc)

scene=$(grep -m1 '^scene:' "$peer/out/details.txt" | sed 's/^scene: //' || true)
covered=$(grep -m1 '^pixels:' "$peer/out/details.txt" | sed 's/^pixels: //' || true)

row() { # label fps aim
    awk -v l="$1" -v f="$2" -v o="$ours" -v a="$3" 'BEGIN {
        if (f + 0 <= 0) { printf "%-32s %10s %10s %s\n", l, "failed", "-", a; exit }
        printf "%-32s %10.0f %9.2fx %s\n", l, f, o / f, a }'
}

echo
echo "Default random world, start camera, 320 x 224; $threads cores; medians"
echo "(Quarvelin: $(wc -l <"$work/frames") repetitions; peer: $PEER_REPEAT runs, --floor scene)"
[ -n "$scene" ] && echo "peer scene: $scene"
[ -n "$covered" ] && echo "peer pixels: $covered"
echo
printf "%-32s %10s %10s %s\n" "renderer" "frames/s" "Quarvelin" "aim"
printf "%-32s %10.0f %9.2fx\n" "Quarvelin (1 thread)" "$ours" 1
row "llvmpipe, 1 thread" "$llvm1" ">= 20x"
row "llvmpipe, $threads threads" "$llvmall" ""
row "softpipe" "$soft" ""
row "floor (lookup + store per pixel)" "$floor" ">= 0.5x"
# The floor writes each of the view's 71,680 pixels once; the frame writes its own count,
# overdraw included. The floor's rate for that many pixels says how near the frame comes to
# the cost of the pixels it writes.
view_pixels=$((320 * 224))
if awk -v w="${written:-0}" 'BEGIN { exit !(w > 0) }'; then
    scaled=$(awk -v f="$floor" -v v="$view_pixels" -v w="$written" 'BEGIN { printf "%.1f", f * v / w }')
    row "floor at the frame's own pixels" "$scaled" ""
    echo
    echo "the frame writes $(printf '%.0f' "$written") pixels ($(awk -v w="$written" -v v="$view_pixels" 'BEGIN { printf "%.2f", w / v }') times the view), overdraw counted;" \
        "its trapezoid walks take $(printf '%.0f' "$steps") source-row steps, one after another"
fi
