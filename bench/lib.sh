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
