# SPDX-License-Identifier: MIT
# Sourced by the benchmark scripts: medians, the moments and instructions of
# a program's start, and the common report, where each figure stands beside
# its target and every target checked is recorded (in $BENCH_RESULTS, when
# run.sh set it) for the summary at the end.
# Takes the one argument of a benchmark script, the build folder to measure,
# into $build. --help is answered with the usage and ABOUT, and anything else
# refused (exit status 2), as the project's other scripts do: ./benchmark
# calls these scripts, but a user may run one of them alone.
take_build_folder() {
    local about=$1 usage="usage: bench/${0##*/} BUILD"
    shift
    case "${1:-}" in
        -h | --help)
            echo "$usage"
            echo "$about"
            exit 0 ;;
    esac
    if [[ $# -ne 1 || ! -d $1 ]]; then
        echo "$usage (BUILD: a build folder, such as build)" >&2
        exit 2
    fi
    build=$1
}

# The median of the numbers on standard input, one a line; blank lines (a
# run that gave no figure) do not count.
median() { awk NF | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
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
# A figure judged against target, or only reported when there is none.
judge_or_report() {
    if [[ -n $3 ]]; then
        judge "$1" "$2" "$3"
    else
        figure "$1" "$2"
    fi
}
# The closing line: how many targets were met, and the names of those missed.
summary() {
    awk -F '\t' '$1 == "met" {met++} $1 != "met" {missed = missed sep $2; sep = "; "}
        END {printf "targets met: %d of %d; missed: %s\n", met, NR, (NR > met ? missed : "none")}' "$1"
}
# The moments a starting program reports (bench/firstpaint.h), as
# "photograph_us N" and "complete_us N" lines: microseconds from its start to
# its photograph settled and to its whole window painted; its ending does not
# count. A program that fails reports nothing.
start_moments() {
    { BENCH_START_NS=$(date +%s%N) "$@" 2>/dev/null || true; }
}
# Instructions of a whole process, every thread (callgrind); nothing when
# valgrind is missing or the program fails.
instructions() {
    command -v valgrind >/dev/null || return 0
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        awk '/Collected/ {n = $4} END {print n}' || true
}
# Runs two commands (arrays, named) runs times each, taking turns at going
# first, so that neither always finds the machine (caches, the X server, the
# window manager) as the other left it. Each "KEY VALUE" line that the first
# prints comes out as "1 KEY VALUE", the second's as "2 KEY VALUE"; a run
# that fails adds nothing.
take_turns() {
    local runs=$1 round
    local -n first_command=$2 second_command=$3
    for round in $(seq "$runs"); do
        if ((round % 2)); then
            { "${first_command[@]}" 2>/dev/null || true; } | sed 's/^/1 /'
            { "${second_command[@]}" 2>/dev/null || true; } | sed 's/^/2 /'
        else
            { "${second_command[@]}" 2>/dev/null || true; } | sed 's/^/2 /'
            { "${first_command[@]}" 2>/dev/null || true; } | sed 's/^/1 /'
        fi
    done
}
# The median of the values of KEY that command N (1 or 2) printed, in the
# output of take_turns on standard input.
turn_median() { awk -v n="$1" -v k="$2" '$1 == n && $2 == k {print $3}' | median; }
# Times the setup guide's start against the minimal Qt program, runs times
# each, taking turns (take_turns), and reports the medians to the complete
# window (the header line painted too), judging their ratio against target;
# where names the conditions in the report. The guide's photograph comes
# before its header, so its median to the photograph is reported too; the
# minimal program paints its whole window at once. The processor time and
# peak memory at the complete window are compared too, judged against
# cpu_target and rss_target when they are given.
compare_starts() {
    local build=$1 runs=$2 target=$3 where=$4 cpu_target=${5:-} rss_target=${6:-} out
    local -a settings=(start_moments "$build/bin/bench_settings_start")
    local -a minimal=(start_moments "$build/bin/bench_minimal_start")
    out=$(take_turns "$runs" settings minimal)
    figure "settings, to the photograph, us" "$(turn_median 1 photograph_us <<<"$out")"
    local -a names=(settings "minimal Qt view")
    compare_turns names "to the complete window, us" complete_us "$target" \
        "start time, settings / minimal, $where" <<<"$out"
    compare_turns names "processor time, us" cpu_us "$cpu_target" \
        "start processor time, settings / minimal, $where" <<<"$out"
    compare_turns names "peak memory, kB" peak_rss_kb "$rss_target" \
        "start peak memory, settings / minimal, $where" <<<"$out"
}
# Reports the medians of KEY in the output of take_turns on standard input,
# the first program's and the second's (named by the array names), as what,
# and their ratio under name, judged against target when one is given.
compare_turns() {
    local -n labels=$1
    local what=$2 key=$3 target=$4 name=$5 out first second
    out=$(cat)
    first=$(turn_median 1 "$key" <<<"$out")
    second=$(turn_median 2 "$key" <<<"$out")
    figure "${labels[0]}, $what" "$first"
    figure "${labels[1]}, $what" "$second"
    judge_or_report "$name" "$(ratio "$first" "$second")" "$target"
}
# The median of runs counts of a program's instructions, so that one start
# that the machine upset (a cold cache, a slow server) does not decide.
count_instructions() {
    local runs=$1
    shift
    for _ in $(seq "$runs"); do instructions "$@"; done | median
}
# Counts the instructions of both starts to a moment ("photograph" or
# "complete window"), the median of runs counts each, and reports them with
# their ratio under name, judged against target when one is given. Counted to
# the photograph, the minimal program leaves out the header line, which the
# guide has not yet shown then.
compare_instructions() {
    local build=$1 runs=$2 moment=$3 name=$4 target=${5:-} end= s m
    [[ $moment == photograph ]] && end=photograph
    s=$(BENCH_END=$end count_instructions "$runs" "$build/bin/bench_settings_start")
    m=$(BENCH_END=$end count_instructions "$runs" "$build/bin/bench_minimal_start")
    figure "settings, instructions to the $moment" "${s:-not measured}"
    figure "minimal Qt view, instructions to the $moment" "${m:-not measured}"
    judge_or_report "$name" "$(ratio "$s" "$m")" "$target"
}
# Starts Xvfb with a screen of the given size (WxH) and openbox on it, in a
# runtime folder of its own, and points Qt at it (DISPLAY, QT_QPA_PLATFORM);
# both end and the folder goes when the script ends. Xvfb takes a display
# number that no other server on the machine uses, and writes it once it
# accepts connections.
start_x_with_openbox() {
    XDG_RUNTIME_DIR=$(mktemp -d)
    export XDG_RUNTIME_DIR
    Xvfb -displayfd 3 -screen 0 "$1x24" -nolisten tcp 3>"$XDG_RUNTIME_DIR/display" >/dev/null 2>&1 &
    x_server=$!
    for _ in $(seq 100); do [[ -s $XDG_RUNTIME_DIR/display ]] && break; sleep 0.1; done
    DISPLAY=:$(<"$XDG_RUNTIME_DIR/display")
    export DISPLAY QT_QPA_PLATFORM=xcb
    openbox --sm-disable >/dev/null 2>&1 &
    window_manager=$!
    trap 'kill $window_manager $x_server 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
    sleep 0.5
}
