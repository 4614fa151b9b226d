#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# blanko's benchmarks against the build in $1.
set -euo pipefail
build=$1
export QT_QPA_PLATFORM=offscreen
echo "== blanko"
for mode in dump erase uncalibrate; do
    "$build/bin/bench_blanko" "$mode" 2>/dev/null
done
