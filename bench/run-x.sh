#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Under a real X server and window manager (Xvfb and openbox): the setup
# guide's start to its complete window against the minimal Qt program, in
# wall time (median, taking turns) and in instructions (callgrind, median of three runs
# each, to the photograph and to the complete window); then hover, from the
# real pointer's move onto a circle to its popup painted, against a plain Qt
# popup of the same size and contents; then pcisetup's start, one card
# listed, against a plain Qt program showing the same windows; then blanko's
# start against a plain Qt window of the same size and kind.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
take_build_folder "The guides' starts and hover, and blanko's start, under Xvfb and openbox against plain Qt programs." "$@"
# A session bus of its own, so that Qt does not start one for every run. The
# bus's own chatter goes nowhere; this script's errors come back through fd 3.
if [[ -z "${BENCH_X_INNER:-}" ]] && command -v dbus-run-session >/dev/null; then
    BENCH_X_INNER=1 exec dbus-run-session -- "$0" "$@" 3>&2 2>/dev/null
fi
[[ -n "${BENCH_X_INNER:-}" ]] && exec 2>&3 3>&-
runs=${RUNS:-30}
# Hovers after the first in each start of the hover programs.
hovers=10
for tool in Xvfb openbox valgrind; do
    if ! command -v "$tool" >/dev/null; then
        echo "== Start and hover under X: skipped, $tool is missing"
        judge "start time, settings / minimal, under Xvfb" "" 0.90
        judge "start processor time, settings / minimal, under Xvfb" "" 1.00
        judge "start peak memory, settings / minimal, under Xvfb" "" 1.00
        judge "start instructions, settings / minimal, under Xvfb" "" 1.00
        judge "repeated hover, settings / plain Qt popup, under Xvfb" "" 1.00
        judge "first hover, settings / plain Qt popup, under Xvfb" "" 1.10
        judge "blanko start instructions / plain Qt, under Xvfb" "" 1.00
        judge "blanko start time / plain Qt, under Xvfb" "" 0.95
        exit 0
    fi
done

start_x_with_openbox 1280x1024

echo "== Start to the complete window under Xvfb and openbox (median of $runs, taking turns)"
compare_starts "$build" "$runs" 0.90 "under Xvfb" 1.00 1.00
# A median of three counts: under a window manager a start now and then
# paints its window twice, when the window manager's news of the frame
# comes after the first expose (+6 % in blanko's case, about one start in six).
compare_instructions "$build" 3 photograph "instructions to the photograph, settings / minimal"
compare_instructions "$build" 3 "complete window" "start instructions, settings / minimal, under Xvfb" 1.00

echo "== pcisetup's start with one card to its complete window (the installed-cards window painted"
echo "   too) under Xvfb and openbox, against a plain Qt program showing the same (median of $runs"
echo "   each, taking turns; instructions: median of three counts each)"
pci=(start_moments "$build/bin/bench_pcisetup_start")
plain=(start_moments "$build/bin/bench_minimal_pcisetup_start")
# The stand-in driver reports one card; the plain program does not ask.
starts=$(QIXWDM_SIM=1 take_turns "$runs" pci plain)
names=(pcisetup "minimal Qt view")
compare_turns names "to the complete window, us" complete_us "" \
    "pcisetup start time / minimal, under Xvfb" <<<"$starts"
p=$(QIXWDM_SIM=1 count_instructions 3 "$build/bin/bench_pcisetup_start")
m=$(count_instructions 3 "$build/bin/bench_minimal_pcisetup_start")
figure "pcisetup, instructions to the complete window" "${p:-not measured}"
figure "minimal Qt view, instructions to the complete window" "${m:-not measured}"
figure "pcisetup start instructions / minimal, under Xvfb" "$(ratio "$p" "$m")"

echo "== Hover under Xvfb and openbox: the pointer's move onto the USB connector's circle to its popup"
echo "   painted, against a plain Qt popup over the same photograph ($runs starts each, taking turns;"
echo "   in each, the first hover and the median of $hovers more)"
guide=("$build/bin/bench_settings_hover" "$((hovers + 1))")
plain=("$build/bin/bench_minimal_hover" "$((hovers + 1))")
hover=$(take_turns "$runs" guide plain)
names=(settings "plain Qt popup")
compare_turns names "first hover, us" first_hover_us 1.10 \
    "first hover, settings / plain Qt popup, under Xvfb" <<<"$hover"
compare_turns names "repeated hover, us" hover_us 1.00 \
    "repeated hover, settings / plain Qt popup, under Xvfb" <<<"$hover"

echo "== blanko's start to its painted window under Xvfb and openbox, against a plain Qt window"
echo "   (median of $runs each, taking turns; instructions: median of three counts each)"
blanko=(start_moments "$build/bin/bench_blanko_start")
plain=(start_moments "$build/bin/bench_minimal_form")
starts=$(take_turns "$runs" blanko plain)
names=(blanko "plain Qt window")
compare_turns names "to the painted window, us" complete_us 0.95 \
    "blanko start time / plain Qt, under Xvfb" <<<"$starts"
b=$(count_instructions 3 "$build/bin/bench_blanko_start")
p=$(count_instructions 3 "$build/bin/bench_minimal_form")
figure "blanko, instructions to the painted window" "${b:-not measured}"
figure "plain Qt window, instructions to the painted window" "${p:-not measured}"
judge "blanko start instructions / plain Qt, under Xvfb" "$(ratio "$b" "$p")" 1.00
