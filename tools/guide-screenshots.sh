#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs the setup guide on a private virtual X display with a window manager
# (Xvfb and openbox), drives it as a user would and saves three pictures of
# the whole screen into OUTDIR:
#   settings-start.png    the guide as it starts, its help window open;
#   settings-popups.png   Start pressed: the Pull-Up popup pinned, and the
#                         USB Connector popup opened from the Options menu;
#   settings-options.png  the Options menu open, its entries marked.
# Prints the path of each picture. Usage: tools/guide-screenshots.sh SETTINGS OUTDIR
set -euo pipefail
usage="usage: tools/guide-screenshots.sh SETTINGS OUTDIR"
case "${1:-}" in
    -h | --help)
        echo "$usage"
        echo "Drives the setup guide SETTINGS (e.g. build/bin/settings) on a virtual X display and"
        echo "saves settings-start.png, settings-popups.png and settings-options.png into OUTDIR."
        exit 0 ;;
    -*)
        printf 'guide-screenshots.sh: unknown option "%s"\n%s\n' "$1" "$usage" >&2
        exit 2 ;;
esac
if (($# != 2)); then
    echo "$usage" >&2
    exit 2
fi
program=$1 outdir=$2
mkdir -p "$outdir"

display=99
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do ((display++)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
pids=()
cleanup() {
    kill "${pids[@]}" 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY=":$display"
for _ in $(seq 100); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.05; done
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
sleep 0.3

window() { timeout 20 xdotool search --sync --onlyvisible --name "^$1\$" | head -n 1; }
# Activates the window of that title, found afresh, and types the keys into
# it. A window seen a moment ago may have been replaced meanwhile, so a
# failed attempt looks again.
type_into() {
    local title=$1
    shift
    for _ in 1 2 3; do
        xdotool windowactivate --sync "$(window "$title")" key "$@" 2>/dev/null && return 0
        sleep 0.3
    done
    echo "could not type into \"$title\"" >&2
    return 1
}
shoot() {
    sleep 0.6 # let the last paint reach the screen
    import -window root "$outdir/$1"
    echo "$outdir/$1"
}

"$program" 2>/dev/null &
pids+=($!)
main=$(window Setup)
help=$(window "Instructions for Settings utility")
if [[ -z "$main" || -z "$help" ]]; then
    echo "the guide's windows did not appear" >&2
    exit 1
fi
shoot settings-start.png

type_into "Instructions for Settings utility" Return # Start
window "Pull-Up Configuration" >/dev/null
type_into Setup alt+o Return # the first entry: USB Connector
window "USB Connector" >/dev/null
xdotool mousemove 1270 1010
shoot settings-popups.png

type_into Setup alt+o
shoot settings-options.png
xdotool key Escape
