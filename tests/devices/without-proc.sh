#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs a test program with an empty /proc, as in a chroot or a container that
# has none: in a user and mount namespace of its own, an empty file system is
# put over /proc. Exits 77 (skipped) where such namespaces are not allowed.
# Usage: without-proc.sh LIBDIR PROGRAM [ARGUMENT...]
set -euo pipefail
libdir=$1
shift
if ! unshare -Urm true 2>/dev/null; then
    echo "SKIP: user namespaces are not allowed here"
    exit 77
fi
# The loader finds a run path's $ORIGIN through /proc: the library folder is named instead.
exec unshare -Urm env LD_LIBRARY_PATH="$libdir" sh -c 'mount -t tmpfs none /proc && exec "$@"' sh "$@"
