#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks which window system the programs take in a Wayland session, on a
# headless Weston compositor of their own: X11 through XWayland where it is
# offered, Wayland where it is not or where the user asks for it.
#
# The platform a program runs on is read from its memory map (Qt's xcb or
# Wayland platform plugin); each program must still be running a moment after
# the plugin was loaded, and is then ended.
#
# Usage: check-wayland.sh BINDIR. Exits 77 (skipped) without weston, Xwayland
# or Qt's Wayland platform plugin (Debian: weston xwayland qt6-wayland).
set -euo pipefail
bindir=$(realpath "$1")
plugins=$(dirname "$(find /usr/lib -path '*qt6/plugins/platforms/libqxcb.so' -print -quit)")
for needed in weston Xwayland "$plugins/libqwayland-generic.so"; do
    if ! command -v "$needed" >/dev/null && ! [[ -e "$needed" ]]; then
        echo "SKIP: $needed is not installed"
        exit 77
    fi
done

scratch=$(mktemp -d)
compositor=
cleanup() {
    [[ -n "$compositor" ]] && kill "$compositor" 2>/dev/null && wait "$compositor" 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
export XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QT_QPA_PLATFORM DISPLAY WAYLAND_DISPLAY XDG_SESSION_TYPE QIXUSB_SIM QIXWDM_SIM
# A running program must be settled for this long before it is ended.
settle=2
# However busy the machine, a start takes less than this many seconds.
deadline=60

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

socket=korvan-check
weston --backend=headless-backend.so --socket="$socket" --xwayland >"$scratch/weston.log" 2>&1 &
compositor=$!
until [[ -S "$XDG_RUNTIME_DIR/$socket" ]] && grep -q 'xserver listening on display' "$scratch/weston.log"; do
    kill -0 "$compositor" 2>/dev/null || fail "weston ended: $(cat "$scratch/weston.log")"
    ((SECONDS < deadline)) || fail "weston did not start within $deadline s"
    sleep 0.1
done
xdisplay=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$scratch/weston.log" | head -n1)

# The platform plugins that process PID has loaded, "xcb", "wayland" or both
# (Qt may load xcb, fail to connect without an X display and go on to
# Wayland), or nothing yet.
platforms_of() {
    sed -n 's@.*/platforms/libq\(xcb\|wayland\)[^/]*\.so$@\1@p' "/proc/$1/maps" 2>/dev/null | sort -u | xargs
}
# Whether a settled program with these plugins loaded runs on EXPECTED: on
# Wayland once its plugin is there; on X11 only where Wayland's is not.
runs_on() {
    case $1 in
    wayland) [[ " $2 " == *" wayland "* ]] ;;
    xcb) [[ " $2 " == *" xcb "* && " $2 " != *" wayland "* ]] ;;
    esac
}

# check CASE EXPECTED PROGRAM [VARIABLE=VALUE...]: runs PROGRAM in the
# environment given until it has loaded a platform plugin, which must be
# EXPECTED, and checks that it still runs a moment later.
check() {
    local name=$1 expected=$2 program=$3
    shift 3
    local output="$scratch/$program.$name.out"
    (cd "$scratch" && exec env "$@" "$bindir/$program") >"$output" 2>&1 &
    local pid=$! platform=
    local until=$((SECONDS + deadline))
    until platform=$(platforms_of "$pid") && [[ -n "$platform" ]]; do
        kill -0 "$pid" 2>/dev/null || fail "$program ($name) ended before loading a platform: $(cat "$output")"
        ((SECONDS < until)) || { kill "$pid"; fail "$program ($name) loaded no platform within $deadline s"; }
        sleep 0.1
    done
    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || fail "$program ($name) ended by itself: $(cat "$output")"
    # Read again once settled: the first plugin seen may be one Qt gave up.
    platform=$(platforms_of "$pid")
    kill "$pid"
    wait "$pid" || true
    runs_on "$expected" "$platform" || fail "$program ($name) runs on $platform, not on $expected"
    platform=$expected
    # A normal run says nothing about its choice.
    [[ ! -s "$output" ]] || fail "$program ($name) wrote: $(cat "$output")"
    echo "$program ($name): $platform"
}

jobs=()
for program in settings pcisetup blanko; do
    check xwayland xcb "$program" WAYLAND_DISPLAY="$socket" DISPLAY="$xdisplay" &
    jobs+=($!)
    check wayland-only wayland "$program" WAYLAND_DISPLAY="$socket" &
    jobs+=($!)
    check user-choice wayland "$program" WAYLAND_DISPLAY="$socket" DISPLAY="$xdisplay" QT_QPA_PLATFORM=wayland &
    jobs+=($!)
done
status=0
for job in "${jobs[@]}"; do
    wait "$job" || status=1
done
exit "$status"
