#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# On a screen scaled to 200 % (Xvfb at 2560 x 2048 and openbox, QT_SCALE_FACTOR=2):
# the setup guide's start against the minimal Qt program showing the same
# window with the photograph's rendition at twice the size, each ratio judged
# against the same ratio at 100 % on the same screen, measured in the same
# run; then the fine detail of the photograph as the screen shows it at 200 %,
# against the 100 % screen's picture enlarged twice.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
take_build_folder "The guide's start at 200 % against plain Qt and against the same at 100 %, and the photograph's detail, under Xvfb and openbox." "$@"
if [[ -z "${BENCH_X_INNER:-}" ]] && command -v dbus-run-session >/dev/null; then
    BENCH_X_INNER=1 exec dbus-run-session -- "$0" "$@" 3>&2 2>/dev/null
fi
[[ -n "${BENCH_X_INNER:-}" ]] && exec 2>&3 3>&-
runs=${RUNS:-30}
for tool in Xvfb openbox valgrind; do
    if ! command -v "$tool" >/dev/null; then
        echo "== The start at 200 %: skipped, $tool is missing"
        judge "start time at 200 % / at 100 %, settings / minimal" "" 1.00
        judge "start instructions at 200 % / at 100 %, settings / minimal" "" 1.00
        judge "photograph's detail, 100 % enlarged / 200 %" "" 0.80
        exit 0
    fi
done

start_x_with_openbox 2560x2048

settings=(start_moments "$build/bin/bench_settings_start")
minimal=(start_moments "$build/bin/bench_minimal_start")
names=(settings "minimal Qt view")
declare -A time_ratio instruction_ratio
for scale in 1 2; do
    export QT_SCALE_FACTOR=$scale
    echo "== Start to the complete window at $((scale * 100)) % on a 2560 x 2048 screen (median of $runs, taking turns)"
    out=$(take_turns "$runs" settings minimal)
    compare_turns names "to the complete window, us" complete_us "" \
        "start time at $((scale * 100)) %, settings / minimal" <<<"$out"
    time_ratio[$scale]=$(ratio "$(turn_median 1 complete_us <<<"$out")" "$(turn_median 2 complete_us <<<"$out")")
    s=$(count_instructions 3 "$build/bin/bench_settings_start")
    m=$(count_instructions 3 "$build/bin/bench_minimal_start")
    figure "settings, instructions to the complete window" "${s:-not measured}"
    figure "minimal Qt view, instructions to the complete window" "${m:-not measured}"
    instruction_ratio[$scale]=$(ratio "$s" "$m")
    figure "start instructions at $((scale * 100)) %, settings / minimal" "${instruction_ratio[$scale]}"
done
# No slower against plain Qt at 200 % than at 100 %.
judge "start time at 200 % / at 100 %, settings / minimal" \
    "$(ratio "${time_ratio[2]}" "${time_ratio[1]}")" 1.00
judge "start instructions at 200 % / at 100 %, settings / minimal" \
    "$(ratio "${instruction_ratio[2]}" "${instruction_ratio[1]}")" 1.00

echo "== The photograph's fine detail as the screen shows it, in grey levels: the mean absolute"
echo "   Laplacian, and the mean distance from the mean of each 2 x 2 block (detail finer than"
echo "   the photograph's own pixels); 100 % read back and enlarged twice, smoothly or pixel by pixel"
fine=$(QT_SCALE_FACTOR=2 "$build/bin/bench_detail" 2>/dev/null) || true
smooth=$(QT_SCALE_FACTOR=1 "$build/bin/bench_detail" smooth 2>/dev/null) || true
doubled=$(QT_SCALE_FACTOR=1 "$build/bin/bench_detail" double 2>/dev/null) || true
figure "Laplacian at 200 %" "$(value detail <<<"$fine")"
figure "Laplacian at 100 %, enlarged smoothly" "$(value detail <<<"$smooth")"
figure "Laplacian at 100 %, pixels doubled" "$(value detail <<<"$doubled")"
figure "finer than a 100 % pixel, at 200 %" "$(value finer <<<"$fine")"
figure "finer than a 100 % pixel, 100 % enlarged smoothly" "$(value finer <<<"$smooth")"
figure "finer than a 100 % pixel, 100 % pixels doubled" "$(value finer <<<"$doubled")"
# Clearly more: the smoothly enlarged picture has at most 0.8 of it.
judge "photograph's detail, 100 % enlarged / 200 %" \
    "$(ratio "$(value detail <<<"$smooth")" "$(value detail <<<"$fine")")" 0.80
