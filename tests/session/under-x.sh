#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program on a private virtual X display with a window manager
# (Xvfb and openbox), for what only a real X server and window manager show:
# the frames a window manager announces, and the questions it answers.
#
# Usage: under-x.sh PROGRAM [ARGUMENT...]. Exits 77 (skipped) without Xvfb,
# openbox or xprop (Debian: xvfb openbox x11-utils).
set -euo pipefail
case "${1:-}" in
    -h | --help)
        echo "usage: tests/session/under-x.sh PROGRAM [ARGUMENT...]"
        echo "Runs PROGRAM on a private Xvfb display with openbox; exits 77 when either is missing."
        exit 0 ;;
    "")
        echo "usage: tests/session/under-x.sh PROGRAM [ARGUMENT...]" >&2
        exit 2 ;;
esac
for needed in Xvfb openbox xprop; do
    if ! command -v "$needed" >/dev/null; then
        echo "SKIP: $needed is not installed"
        exit 77
    fi
done
source "$(dirname "$0")/../../tools/virtual-display.sh"

pids=()
scratch=$(mktemp -d)
cleanup() {
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$scratch" QT_QPA_PLATFORM=xcb
start_virtual_display
pids+=("$xvfb")
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
need_alive $! "the window manager (openbox)"
wait_until "the window manager" window_manager_running
"$@"
