# SPDX-License-Identifier: MIT
# Sourced by the benchmark scripts: the median of numbers on standard input,
# and the wall time of one run of a command, in microseconds.
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
time_us() {
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1
    end=$(date +%s%N)
    echo $(((end - start) / 1000))
}
# Microseconds from starting a program to its first settled paint, as the
# program itself reports it (bench/firstpaint.h); its ending does not count.
time_to_paint() {
    BENCH_START_NS=$(date +%s%N) "$@" 2>/dev/null | tail -n 1
}
# Times the setup guide's start against the minimal Qt program, runs times
# each, interleaved, and prints both medians and their ratio against target.
compare_starts() {
    local build=$1 runs=$2 target=$3 settings=() minimal=() s m
    for _ in $(seq "$runs"); do
        settings+=("$(time_to_paint "$build/bin/bench_settings_start")")
        minimal+=("$(time_to_paint "$build/bin/bench_minimal_start")")
    done
    s=$(printf '%s\n' "${settings[@]}" | median)
    m=$(printf '%s\n' "${minimal[@]}" | median)
    echo "settings:        ${s} us"
    echo "minimal Qt view: ${m} us"
    awk -v a="$s" -v b="$m" -v t="$target" 'BEGIN {printf "ratio: %.2f (target <= %s)\n", a / b, t}'
}
