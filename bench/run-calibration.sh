#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# pcisetup's memory while a calibration runs, against the build in $1: three
# minutes in real time.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
take_build_folder "What a calibration running in pcisetup adds to its memory (three minutes in real time)." "$@"
export QT_QPA_PLATFORM=offscreen
echo "== pcisetup, a calibration running for 150 s after a warm-up of 30 s (real time)"
out=$("$build/bin/bench_calibration" 30 150 2>/dev/null) || true
figure "calibration passes in the 150 s" "$(value passes <<<"$out")"
figure "resident memory after the warm-up, kB" "$(value rss_warm_kb <<<"$out")"
figure "edits kept for undo by the channel memo" "$(value undo_steps <<<"$out")"
judge "memory the 150 s of calibration added, kB" "$(value added_kb <<<"$out")" 300
