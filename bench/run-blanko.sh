#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# blanko's benchmarks against the build in $1.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
take_build_folder "blanko's benchmarks: the dump, the erase and Slow Uncalibrate, against the simulated device." "$@"
export QT_QPA_PLATFORM=offscreen
echo "== blanko, against the simulated device"
out=$(for mode in dump erase uncalibrate; do "$build/bin/bench_blanko" "$mode" 2>/dev/null || true; done)
judge "dump of 8192 bytes into memoDebug, painted, ms" "$(value dump_ms <<<"$out")" 10
figure "erase of all four regions: device calls" "$(value erase_calls <<<"$out")"
figure "erase of all four regions, ms" "$(value erase_ms <<<"$out")"
figure "the same with memoDebug shown, ms" "$(value erase_logged_ms <<<"$out")"
figure "Slow Uncalibrate of 4 channels: wall, s" "$(value uncalibrate_wall_s <<<"$out")"
figure "Slow Uncalibrate: processor, s" "$(value uncalibrate_processor_s <<<"$out")"
judge "Slow Uncalibrate: processor / wall, %" "$(value uncalibrate_processor_percent <<<"$out")" 5
