#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the benchmarks against the build in $1 and prints their ratios.
set -euo pipefail
build=$1
top=$(cd "$(dirname "$0")/.." && pwd)
photo="$top/settings/board.jpg"
runs=${RUNS:-30}

source "$(dirname "$0")/lib.sh"

echo "== Decoding the board photograph (median of $runs)"
ours=$("$build/bin/bench_decode" "$photo" "$runs")
djpeg_times=$(for _ in $(seq "$runs"); do time_us djpeg -outfile /dev/null "$photo"; done | median)
echo "our decoder, in process: ${ours} us"
echo "djpeg, whole process:    ${djpeg_times} us"
awk -v a="$ours" -v b="$djpeg_times" 'BEGIN {printf "ratio: %.2f (target <= 1.10)\n", a / b}'

echo "== Start to first complete paint, offscreen (median of $runs, interleaved)"
export QT_QPA_PLATFORM=offscreen
compare_starts "$build" "$runs" 1.30

echo "== The board window's circles, offscreen"
"$build/bin/bench_board" 2>/dev/null

for extra in "$top"/bench/run-*.sh; do
    [[ -e "$extra" ]] && "$extra" "$build"
done
