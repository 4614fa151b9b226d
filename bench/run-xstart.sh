#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Start to the first settled paint under a real X server and window manager
# (Xvfb and openbox), the setup guide against the minimal Qt program, in wall
# time (median, interleaved) and in instructions (callgrind, one run each).
set -euo pipefail
build=$1
# A session bus of its own, so that Qt does not start one for every run. The
# bus's own chatter goes nowhere; this script's errors come back through fd 3.
if [[ -z "${XSTART_INNER:-}" ]] && command -v dbus-run-session >/dev/null; then
    XSTART_INNER=1 exec dbus-run-session -- "$0" "$@" 3>&2 2>/dev/null
fi
[[ -n "${XSTART_INNER:-}" ]] && exec 2>&3 3>&-
runs=${RUNS:-30}
source "$(dirname "$0")/lib.sh"
for tool in Xvfb openbox valgrind; do
    if ! command -v "$tool" >/dev/null; then
        echo "== Start under X: skipped, $tool is missing"
        judge "start time, settings / minimal, under Xvfb" "" 1.10
        judge "start instructions, settings / minimal, under Xvfb" "" 1.10
        exit 0
    fi
done

display=:$((200 + RANDOM % 300))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
export DISPLAY=$display QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$(mktemp -d)
for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill $wm $xvfb 2>/dev/null; rm -rf "$XDG_RUNTIME_DIR"' EXIT
sleep 0.5

instructions() {
    valgrind --tool=callgrind --callgrind-out-file=/dev/null "$@" 2>&1 >/dev/null |
        awk '/Collected/ {n = $4} END {print n}'
}

echo "== Start to settled first paint under Xvfb and openbox (median of $runs, interleaved)"
compare_starts "$build" "$runs" 1.10 "under Xvfb"
si=$(instructions "$build/bin/bench_settings_start") || true
mi=$(instructions "$build/bin/bench_minimal_start") || true
figure "settings, instructions (callgrind, whole process)" "$si"
figure "minimal Qt view, instructions" "$mi"
judge "start instructions, settings / minimal, under Xvfb" "$(ratio "$si" "$mi")" 1.10
