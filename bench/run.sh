#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the benchmarks against the build in $1: each figure beside its target,
# then one line of which targets were met and which were missed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
take_build_folder "Every benchmark against the build in BUILD (./benchmark builds it and calls this)." "$@"
top=$(cd "$(dirname "$0")/.." && pwd)
photo="$top/settings/board.jpg"
runs=${RUNS:-30}

BENCH_RESULTS=$(mktemp)
export BENCH_RESULTS
trap 'rm -f "$BENCH_RESULTS"' EXIT

# Instructions of one decode: callgrind counts only inside the named decoder.
decode_instructions() {
    command -v valgrind >/dev/null || return 0
    valgrind --tool=callgrind --callgrind-out-file=/dev/null --toggle-collect="*$1*" \
        "$build/bin/bench_decode" count "$photo" 3 2>&1 >/dev/null |
        awk '/Collected/ {printf "%.0f", $4 / 3}' || true
}

echo "== Decoding the board photograph in process: our decoder and libjpeg-turbo called directly"
echo "   (median of $runs each, taking turns)"
decode=$("$build/bin/bench_decode" time "$photo" "$runs") || true # a figure it could not give counts as missed
ours=$(value kept_ours_us <<<"$decode")
direct=$(value kept_direct_us <<<"$decode")
figure "ours, memory kept by the allocator, us" "$ours"
figure "libjpeg-turbo, memory kept by the allocator, us" "$direct"
judge "decode time, ours / libjpeg-turbo" "$(ratio "$ours" "$direct")" 1.10
figure "ours, the allocator as it comes, us" "$(value default_ours_us <<<"$decode")"
figure "libjpeg-turbo, the allocator as it comes, us" "$(value default_direct_us <<<"$decode")"
figure "page faults in one decode then, ours / libjpeg-turbo" \
    "$(value faults_ours <<<"$decode") / $(value faults_direct <<<"$decode")"
ours=$(decode_instructions DecodeOurs)
direct=$(decode_instructions DecodeDirect)
figure "instructions in one decode, ours" "${ours:-not measured (valgrind)}"
figure "instructions in one decode, libjpeg-turbo" "${direct:-not measured (valgrind)}"
judge "decode instructions, ours / libjpeg-turbo" "$([[ -n $ours ]] && ratio "$ours" "$direct")" 1.10

echo "== Start to the complete window, offscreen (median of $runs each, taking turns; instructions: median of 3)"
QT_QPA_PLATFORM=offscreen compare_starts "$build" "$runs" 1.30 offscreen
QT_QPA_PLATFORM=offscreen compare_instructions "$build" 3 "complete window" \
    "start instructions, settings / minimal, offscreen" 1.10

echo "== The board window's circles, offscreen (hover under X: at the end)"
board=$(QT_QPA_PLATFORM=offscreen "$build/bin/bench_board" 2>/dev/null) || true
figure "first paint with the six circles, ms" "$(value paint_with_ms <<<"$board")"
figure "first paint with the circles hidden, ms" "$(value paint_without_ms <<<"$board")"
judge "what the looks add to the first paint, ms" "$(value looks_add_ms <<<"$board")" 3
judge "repeated hover to its popup painted, us" "$(value hover_us <<<"$board")" 1000
judge "circles whose looks a later paint recomputed" "$(value looks_recomputed <<<"$board")" 0

for extra in "$top"/bench/run-*.sh; do
    "$extra" "$build"
done

echo
summary "$BENCH_RESULTS"
