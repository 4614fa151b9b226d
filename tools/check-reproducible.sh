#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows that a build is reproducible: two clones of one commit, in folders
# of different names, are built and installed, and every program and library
# (once stripped) and every other installed file must be the same, byte for
# byte.
#
# Usage: tools/check-reproducible.sh [COMMIT]   (default: HEAD; uncommitted
# changes are not looked at). Needs what ./test needs; takes two full builds.
set -euo pipefail
usage="usage: tools/check-reproducible.sh [COMMIT]"
case "${1:-}" in
    -h | --help)
        echo "$usage"
        echo "Builds and installs COMMIT (default HEAD) in two clones of different names and compares"
        echo "every program, library and installed file, stripped, byte for byte."
        exit 0 ;;
    -*)
        printf 'check-reproducible.sh: unknown option "%s"\n%s\n' "$1" "$usage" >&2
        exit 2 ;;
esac
if (($# > 1)); then
    echo "$usage" >&2
    exit 2
fi
top=$(cd "$(dirname "$0")/.." && pwd)
if ! command -v git >/dev/null; then
    echo "check-reproducible.sh: git is not installed (Debian package git)" >&2
    exit 1
fi
if ! commit=$(git -C "$top" rev-parse --quiet --verify "${1:-HEAD}^{commit}"); then
    echo "check-reproducible.sh: \"${1:-HEAD}\" is not a commit of $top" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# build FOLDER: clones the commit into FOLDER/src, builds it in FOLDER/build
# and installs it into FOLDER/prefix; the output goes to FOLDER.log.
build() {
    local folder=$1
    {
        git clone --quiet --no-checkout "$top" "$folder/src"
        git -C "$folder/src" checkout --quiet "$commit"
        cmake -S "$folder/src" -B "$folder/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
        cmake --build "$folder/build"
        cmake --install "$folder/build" --prefix "$folder/prefix"
    } >"$folder.log" 2>&1 || {
        echo "building in $folder failed:" >&2
        tail -n 20 "$folder.log" >&2
        return 1
    }
}

# The folders differ in name and in the length of their paths.
first="$work/first"
second="$work/second-clone-elsewhere"
echo "Building $commit in $first and $second"
build "$first" &
first_job=$!
build "$second" &
second_job=$!
wait "$first_job" && wait "$second_job"

# stripped FILE: a stripped copy of an ELF file, or the file itself.
stripped() {
    if head -c 4 "$1" | cmp --quiet - <(printf '\177ELF'); then
        local copy="$work/stripped"
        strip --output-file="$copy" "$1"
        echo "$copy"
    else
        echo "$1"
    fi
}

checked=0
different=0
# compare FIRST SECOND NAME: counts the file as checked, and as different
# unless the two are the same once stripped.
compare() {
    local a=$1 b=$2 name=$3 copy
    checked=$((checked + 1))
    if [[ ! -f "$b" ]]; then
        echo "only in the first build: $name"
        different=$((different + 1))
        return
    fi
    copy=$(stripped "$a")
    cp "$copy" "$work/a"
    copy=$(stripped "$b")
    if ! cmp --quiet "$work/a" "$copy"; then
        echo "differs: $name"
        different=$((different + 1))
    fi
}

# Every program and library the build made, and everything installed. Tests
# and benchmarks are left out: they find their fixtures (the photograph, the
# README, a helper program, Qt's test data folder) by absolute path, so they
# name the folder by design, and they are never installed.
while read -r file; do
    compare "$first/build/$file" "$second/build/$file" "build/$file"
done < <(cd "$first/build" && find bin lib tests -type f \( -perm -u+x -o -name '*.so' \) \
    ! -name 'tst_*' ! -name 'bench_*' ! -path 'tests/install/prefix/*' | sort)
while read -r file; do
    compare "$first/prefix/$file" "$second/prefix/$file" "prefix/${file#./}"
done < <(cd "$first/prefix" && find . -type f | sort)

if ((different > 0)); then
    echo "NOT reproducible: $different of $checked files differ"
    exit 1
fi
echo "Reproducible: all $checked programs, libraries and installed files are the same once stripped"
