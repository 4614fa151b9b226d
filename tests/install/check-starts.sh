#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks that the programs installed under PREFIX start headless and take the
# stand-in device libraries from PREFIX/lib/korvan-utilities, never from the
# build tree or anywhere else.
#
# The programs have no way to end themselves without a window system, so each
# runs until the loader has loaded what it must (the PCI card guide loads its
# driver library only once its message loop runs, after the window's first
# paint), is checked to be still running a moment later, and is then ended.
#
# Usage: check-starts.sh PREFIX
set -euo pipefail
usage="usage: tests/install/check-starts.sh PREFIX"
case "${1:-}" in
    -h | --help)
        echo "$usage"
        echo "Starts each program installed under PREFIX headless and checks that it takes the stand-in"
        echo "device libraries from PREFIX/lib/korvan-utilities."
        exit 0 ;;
    -*)
        printf 'check-starts.sh: unknown option "%s"\n%s\n' "$1" "$usage" >&2
        exit 2 ;;
esac
if (($# != 1)); then
    echo "$usage" >&2
    exit 2
fi
prefix=$(realpath "$1")
private="$prefix/lib/korvan-utilities"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$scratch/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
unset QIXUSB_SIM LD_LIBRARY_PATH
# A running loop must be settled for this long before the program is ended.
settle=2
# However busy the machine, a start takes less than this many seconds.
deadline=60

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The resolved paths of every object the loader logged into LOG.* as loaded.
loaded_objects() {
    sed -n 's/.*calling init: //p' "$1".* 2>/dev/null | while read -r path; do realpath -m "$path"; done
}

# check_start PROGRAM [LIBRARY...]: runs PROGRAM from PREFIX/bin until it has
# loaded each LIBRARY, lets it settle, ends it, and checks where every
# stand-in library it loaded came from.
check_start() {
    local program=$1
    shift
    local log="$scratch/$program.ld" output="$scratch/$program.out"
    (cd "$scratch" && exec env LD_DEBUG=libs LD_DEBUG_OUTPUT="$log" "$prefix/bin/$program") >"$output" 2>&1 &
    local pid=$! library
    local until=$((SECONDS + deadline))
    for library in "$@"; do
        until loaded_objects "$log" | grep "/$library\$" >/dev/null; do
            kill -0 "$pid" 2>/dev/null || fail "$program ended before loading $library: $(cat "$output")"
            if ((SECONDS > until)); then
                kill "$pid"
                fail "$program did not load $library within $deadline s"
            fi
            sleep 0.1
        done
    done
    sleep "$settle"
    kill -0 "$pid" 2>/dev/null || fail "$program ended by itself: $(cat "$output")"
    kill "$pid"
    wait "$pid" || true
    local path
    while read -r path; do
        case "${path##*/}" in
        libqix*) [[ "$path" == "$private/${path##*/}" ]] || fail "$program loaded $path, not from $private" ;;
        esac
    done < <(loaded_objects "$log")
    echo "$program started from $prefix/bin; stand-in libraries: $(loaded_objects "$log" | grep /libqix | tr '\n' ' ')"
}

QIXWDM_SIM=1 check_start korvan-pcisetup libqixwdm.so &
pcisetup=$!
check_start korvan-blanko libqixusb.so &
blanko=$!
check_start korvan-settings &
settings=$!
status=0
for job in "$pcisetup" "$blanko" "$settings"; do
    wait "$job" || status=1
done
exit "$status"
