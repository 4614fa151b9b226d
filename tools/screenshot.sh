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

display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do ((display++)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pid=""
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done

"$program" "$@" &
pid=$!
window=$(timeout 20 xdotool search --sync --onlyvisible --name "^${title}\$" | head -n 1) || true
if [[ -z "$window" ]]; then
    echo "no window named \"$title\" appeared" >&2
    exit 1
fi
sleep 1.5 # the first paint and any centring that follows it
mkdir -p "$(dirname "$output")"
import -window "$window" "$output"
echo "$output"
