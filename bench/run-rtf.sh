#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The RTF reader's benchmark against the build in $1.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
take_build_folder "The RTF reader's read time for four times the input over the input, by shape." "$@"
echo "== Reading RTF: time for 4 times the input / time for the input, by shape (n = 4000)"
out=$(QT_QPA_PLATFORM=offscreen "$build/bin/bench_rtf" 2>/dev/null) || true
if [[ -z $out ]]; then
    judge "RTF read, 4 n / n" "" 6
    exit 0
fi
while IFS=$'\t' read -r shape small large; do
    figure "$shape: n, 4 n, us" "$small, $large"
    judge "RTF read, $shape: 4 n / n" "$(ratio "$large" "$small")" 6
done <<<"$out"
