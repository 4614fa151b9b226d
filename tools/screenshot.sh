#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Starts a program on a private virtual X display, waits until its window
# named TITLE is mapped and painted, saves that window as a PNG and ends both.
# Usage: tools/screenshot.sh PROGRAM TITLE OUTPUT.png [ARGS...]
set -euo pipefail
usage="usage: tools/screenshot.sh PROGRAM TITLE OUTPUT.png [ARGS...]"
case "${1:-}" in
    -h | --help)
        echo "$usage"
        echo "Starts PROGRAM with ARGS on a virtual X display, waits for its window named TITLE and"
        echo "saves that window as OUTPUT.png."
        exit 0 ;;
    -*)
        printf 'screenshot.sh: unknown option "%s"\n%s\n' "$1" "$usage" >&2
        exit 2 ;;
esac
if (($# < 3)); then
    echo "$usage" >&2
    exit 2
fi
program=$1 title=$2 output=$3
shift 3

source "$(dirname "$0")/virtual-display.sh"
pid=""
cleanup() {
    kill $pid "${xvfb:-}" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
start_virtual_display

"$program" "$@" &
pid=$!
need_alive "$pid" "$program"
window=$(wait_for_window "$title")
sleep 1.5 # the first paint and any centring that follows it
mkdir -p "$(dirname "$output")"
wait_until "a picture of the window" import -window "$window" "$output"
echo "$output"
