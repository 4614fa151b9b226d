#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows that a build is reproducible: two clones of one commit, in folders
# of different names, are built into Debian packages (dpkg-buildpackage, the
# tests left out), and the packages must be the same, byte for byte, as must
# every program and library of the build trees (once stripped) and every
# installed file.
#
# Usage: tools/check-reproducible.sh [COMMIT]   (default: HEAD; uncommitted
# changes are not looked at). Installs git and debhelper when missing; takes
# two full builds, run side by side, CMAKE_BUILD_PARALLEL_LEVEL jobs between
# them (default: the number of cores).
set -euo pipefail
usage="usage: tools/check-reproducible.sh [COMMIT]"
case "${1:-}" in
    -h | --help)
        echo "$usage"
        echo "Builds the Debian packages of COMMIT (default HEAD) in two clones of different names and"
        echo "compares the packages, the programs and libraries built (stripped) and the installed"
        echo "files byte for byte. CMAKE_BUILD_PARALLEL_LEVEL sets the compile jobs of both builds"
        echo "together (default: the number of cores)."
        exit 0 ;;
    -*)
        printf 'check-reproducible.sh: unknown option "%s"\n%s\n' "$1" "$usage" >&2
        exit 2 ;;
esac
if (($# > 1)); then
    echo "$usage" >&2
    exit 2
fi
source "$(dirname "$0")/bootstrap.sh"
install_groups build deb
if ! commit=$(git -C "$top" rev-parse --quiet --verify "${1:-HEAD}^{commit}"); then
    echo "check-reproducible.sh: \"${1:-HEAD}\" is not a commit of $top" >&2
    exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Every date the packages carry is the commit's: the files' times inside them
# and whatever a build step stamps.
SOURCE_DATE_EPOCH=$(git -C "$top" log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
jobs=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}

# build_packages FOLDER JOBS: clones the commit into FOLDER/src and builds
# its packages with JOBS compile jobs; they land in FOLDER, the output goes
# to FOLDER.log.
build_packages() {
    local folder=$1
    export DEB_BUILD_OPTIONS="nocheck parallel=$2"
    {
        git clone --quiet --no-checkout "$top" "$folder/src"
        git -C "$folder/src" checkout --quiet "$commit"
        cd "$folder/src"
        dpkg-buildpackage -us -uc -b -Pnocheck
    } >"$folder.log" 2>&1 || {
        echo "building in $folder failed:" >&2
        tail -n 20 "$folder.log" >&2
        return 1
    }
}

# The folders differ in name and in the length of their paths.
first="$work/first"
second="$work/second-clone-elsewhere"
echo "Building the packages of $commit in $first and $second"
build_packages "$first" $(((jobs + 1) / 2)) &
first_job=$!
build_packages "$second" $((jobs / 2 > 0 ? jobs / 2 : 1)) &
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
# compare FIRST SECOND NAME [as-is]: counts the file as checked, and as
# different unless the two are the same (once stripped, unless as-is).
compare() {
    local a=$1 b=$2 name=$3 copy
    checked=$((checked + 1))
    if [[ ! -f "$b" ]]; then
        echo "only in the first build: $name"
        different=$((different + 1))
        return
    fi
    if [[ "${4:-}" == as-is ]]; then
        cmp --quiet "$a" "$b" && return
    else
        copy=$(stripped "$a")
        cp "$copy" "$work/a"
        copy=$(stripped "$b")
        cmp --quiet "$work/a" "$copy" && return
    fi
    echo "differs: $name"
    different=$((different + 1))
}

# The packages as they are, debug symbols included.
while read -r file; do
    compare "$first/$file" "$second/$file" "$file" as-is
done < <(cd "$first" && find . -maxdepth 1 -name '*.deb' | sort)
if ((checked == 0)); then
    echo "check-reproducible.sh: the builds made no package" >&2
    exit 1
fi
# Every program and library the build made, and everything installed. Tests
# and benchmarks are left out: they find their fixtures (the photograph, the
# README, a helper program, Qt's test data folder) by absolute path, so they
# name the folder by design, and they are never installed.
tree=obj-$(dpkg-architecture -qDEB_HOST_GNU_TYPE)
while read -r file; do
    compare "$first/src/$tree/$file" "$second/src/$tree/$file" "$tree/$file"
done < <(cd "$first/src/$tree" && find bin lib tests -type f \( -perm -u+x -o -name '*.so' \) \
    ! -name 'tst_*' ! -name 'bench_*' ! -path 'tests/install/prefix/*' | sort)
while read -r file; do
    compare "$first/src/debian/tmp/$file" "$second/src/debian/tmp/$file" "debian/tmp/${file#./}"
done < <(cd "$first/src/debian/tmp" && find . -type f | sort)

if ((different > 0)); then
    echo "NOT reproducible: $different of $checked files differ"
    exit 1
fi
echo "Reproducible: the packages $(cd "$first" && echo *.deb) and all $checked files are the same"
