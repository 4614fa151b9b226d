#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program under one of the window managers users have, on a
# private display: what a window manager does with the program's windows
# (where it puts them, the frames it gives them, what it does with a window
# shown again) differs between them, and only they show it.
#
# Usage: under-wm.sh WM PROGRAM [ARGUMENT...], WM one of
#   openbox         Xvfb with openbox
#   mutter-x11      Xvfb with mutter as an X11 window manager (GNOME on X11)
#   mutter-wayland  mutter as a headless Wayland compositor, the program on
#                   its XWayland (GNOME on Wayland)
# XWM_SIZE=WxH sets the screen size (1280x1024 by default). Exits 77
# (skipped), saying why, when the window manager or what it needs is not
# installed (Debian: xvfb openbox mutter xwayland dbus x11-utils).
set -uo pipefail
usage="usage: tests/session/under-wm.sh openbox|mutter-x11|mutter-wayland PROGRAM [ARGUMENT...]"
case "${1:-}" in
    -h | --help) echo "$usage"; exit 0 ;;
    openbox | mutter-x11 | mutter-wayland) wm=$1; shift ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
[[ $# -gt 0 ]] || { echo "$usage" >&2; exit 2; }

needs=(xprop dbus-run-session)
case $wm in
    openbox) needs+=(Xvfb openbox) ;;
    mutter-x11) needs+=(Xvfb mutter) ;;
    mutter-wayland) needs+=(mutter Xwayland) ;;
esac
for program in "${needs[@]}"; do
    if ! command -v "$program" >/dev/null; then
        echo "SKIP: $program is not installed (the tests under $wm need it)"
        exit 77
    fi
done

# mutter wants a session bus of its own; the bus daemon's complaints (it
# may not raise its file limit in a container) are not the test's.
if [[ -z "${UNDER_WM_INNER:-}" ]]; then
    export UNDER_WM_INNER=1
    exec dbus-run-session -- "$0" "$wm" "$@" 3>&2 2>/dev/null
fi
exec 2>&3 3>&-

size=${XWM_SIZE:-1280x1024}
scratch=$(mktemp -d)
chmod 700 "$scratch"
export XDG_RUNTIME_DIR=$scratch
pids=()
cleanup() {
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT

# Waits up to a minute, however busy the machine, for COMMAND to succeed.
wait_for() {
    local what=$1
    shift
    for _ in $(seq 600); do
        "$@" && return 0
        sleep 0.1
    done
    echo "under-wm.sh: gave up waiting for $what" >&2
    [[ -s $scratch/wm.log ]] && tail -5 "$scratch/wm.log" >&2
    exit 1
}

if [[ $wm == mutter-wayland ]]; then
    mutter --wayland --headless --virtual-monitor "$size" --sm-disable >"$scratch/wm.log" 2>&1 &
    pids+=($!)
    xwayland_announced() { grep -q "Using public X11 display" "$scratch/wm.log"; }
    wait_for "mutter's XWayland" xwayland_announced
    DISPLAY=$(grep -o "Using public X11 display :[0-9]*" "$scratch/wm.log" | grep -o ":[0-9]*$")
    XAUTHORITY=$(ls "$scratch"/.mutter-Xwaylandauth* 2>/dev/null | head -1)
    export DISPLAY XAUTHORITY
    # Only the program's X11 side is under test: Qt must not take Wayland.
    unset WAYLAND_DISPLAY
else
    # Xvfb picks a free display itself and writes its number.
    Xvfb -displayfd 5 -screen 0 "${size}x24" -nolisten tcp 5>"$scratch/display" >/dev/null 2>&1 &
    pids+=($!)
    display_written() { [[ -s $scratch/display ]]; }
    wait_for "Xvfb" display_written
    export DISPLAY=:$(head -1 "$scratch/display")
    if [[ $wm == openbox ]]; then
        openbox --sm-disable >/dev/null 2>&1 &
    else
        mutter --replace --x11 --sm-disable >"$scratch/wm.log" 2>&1 &
    fi
    pids+=($!)
fi
# A window manager has taken the display once it names itself on the root.
window_manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; }
wait_for "the window manager ($wm)" window_manager_running
export QT_QPA_PLATFORM=xcb
"$@"
