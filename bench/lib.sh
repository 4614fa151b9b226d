# SPDX-License-Identifier: MIT
# Sourced by the benchmark scripts: medians, the time to a program's first
# paint, and the common report, where each figure stands beside its target
# and every target checked is recorded (in $BENCH_RESULTS, when run.sh set
# it) for the summary at the end.
median() { sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
# The value a benchmark program printed as "KEY VALUE" on standard input.
value() { awk -v k="$1" '$1 == k {print $2}'; }
# A over B to two decimals; nothing when either is missing.
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (a != "" && b + 0 != 0) printf "%.2f", a / b}'; }
# A figure without a target.
figure() { printf '  %-52s %s\n' "$1" "$2"; }
# A figure against the largest value it may take; it may be below zero, as
# memory given back. A figure that could not be measured (not a number)
# counts as missed.
judge() {
    local name=$1 value=$2 target=$3 verdict
    if [[ ! $value =~ ^-?[0-9]+(\.[0-9]+)?$ ]]; then
        verdict="missed (not measured)"
    elif awk -v v="$value" -v t="$target" 'BEGIN {exit !(v <= t)}'; then
        verdict=met
    else
        verdict=MISSED
    fi
    printf '  %-52s %-10s target <= %-6s %s\n' "$name" "${value:--}" "$target" "$verdict"
    if [[ -n ${BENCH_RESULTS:-} ]]; then
        printf '%s\t%s\n' "${verdict%% *}" "$name" >>"$BENCH_RESULTS"
    fi
}
# The closing line: how many targets were met, and the names of those missed.
summary() {
    awk -F '\t' '$1 == "met" {met++} $1 != "met" {missed = missed sep $2; sep = "; "}
        END {printf "targets met: %d of %d; missed: %s\n", met, NR, (NR > met ? missed : "none")}' "$1"
}
# Microseconds from starting a program to its first settled paint, as the
# program itself reports it (bench/firstpaint.h); its ending does not count.
# A program that fails gives no figure.
time_to_paint() {
    { BENCH_START_NS=$(date +%s%N) "$@" 2>/dev/null || true; } | tail -n 1
}
# Times the setup guide's start against the minimal Qt program, runs times
# each, interleaved, and reports both medians and their ratio against target;
# where names the conditions in the report.
compare_starts() {
    local build=$1 runs=$2 target=$3 where=$4 settings=() minimal=() s m
    for _ in $(seq "$runs"); do
        settings+=("$(time_to_paint "$build/bin/bench_settings_start")")
        minimal+=("$(time_to_paint "$build/bin/bench_minimal_start")")
    done
    s=$(printf '%s\n' "${settings[@]}" | median)
    m=$(printf '%s\n' "${minimal[@]}" | median)
    figure "settings, us" "$s"
    figure "minimal Qt view, us" "$m"
    judge "start time, settings / minimal, $where" "$(ratio "$s" "$m")" "$target"
}
