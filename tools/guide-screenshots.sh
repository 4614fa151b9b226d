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

source "$(dirname "$0")/virtual-display.sh"
pids=()
cleanup() {
    kill "${pids[@]}" "${xvfb:-}" 2>/dev/null || true
    wait 2>/dev/null || true
}
trap cleanup EXIT
start_virtual_display

# The guide's windows are placed and framed only once the window manager
# has taken the display, which it announces on the root window.
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
need_alive $! "the window manager (openbox)"
wait_until "the window manager" window_manager_running

# Activates the window of that title, found afresh, and types the keys into
# it; fails when the window is not there or was replaced meanwhile.
activate_and_type() {
    local title=$1 id
    shift
    id=$(find_window "$title") || return 1
    timeout 10 xdotool windowactivate --sync "$id" key "$@" 2>/dev/null
}
type_into() {
    local title=$1
    wait_until "typing into \"$title\"" activate_and_type "$@"
}
shoot() {
    sleep 0.6 # let the last paint reach the screen
    wait_until "a picture of the screen" import -window root "$outdir/$1"
    echo "$outdir/$1"
}

"$program" 2>/dev/null &
pids+=($!)
need_alive $! "the guide ($program)"
wait_for_window Setup >/dev/null
wait_for_window "Instructions for Settings utility" >/dev/null
shoot settings-start.png

type_into "Instructions for Settings utility" Return # Start
wait_for_window "Pull-Up Configuration" >/dev/null
type_into Setup alt+o Return # the first entry: USB Connector
wait_for_window "USB Connector" >/dev/null
wait_until "the pointer to move" xdotool mousemove 1270 1010
shoot settings-popups.png

type_into Setup alt+o
shoot settings-options.png
wait_until "the menu to close" xdotool key Escape
