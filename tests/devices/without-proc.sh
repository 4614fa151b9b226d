#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program with an empty /proc, as in a chroot or a container that
# has none: in a user and mount namespace of its own, an empty file system is
# put over /proc. Exits 77 (skipped) where such namespaces are not allowed.
# Usage: without-proc.sh [--after-start=LIBRARY] LIBDIR PROGRAM [ARGUMENT...]
#
# A sanitizer build's program cannot start or end without /proc (its runtime
# reads its options, the main thread's stack and, for the leak check, the
# threads there): with --after-start, LIBRARY (tests/devices/withoutproc.cpp,
# preloaded) puts the empty file system over /proc once the program has
# started, in it and in every program it starts, and takes it away as each
# ends.
set -euo pipefail
after_start=
if [[ "$1" == --after-start=* ]]; then
    after_start=${1#--after-start=}
    shift
fi
libdir=$1
shift
if ! unshare -Urm true 2>/dev/null; then
    echo "SKIP: user namespaces are not allowed here"
    exit 77
fi
# The loader finds a run path's $ORIGIN through /proc: the library folder is named instead.
if [[ -z "$after_start" ]]; then
    exec unshare -Urm env LD_LIBRARY_PATH="$libdir" sh -c 'mount -t tmpfs none /proc && exec "$@"' sh "$@"
fi
# The sanitizer's runtime wants to be the first library loaded; the preloaded
# one comes before it, and needs nothing of it before it has started.
exec unshare -Urm env LD_LIBRARY_PATH="$libdir" LD_PRELOAD="$after_start" \
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}verify_asan_link_order=0" "$@"
