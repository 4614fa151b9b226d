#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Prints what each script's first run would install on this machine, as apt
# plans it from the package lists it has: the packages new to the machine,
# the installed ones it would upgrade on the way, the download and the disk
# space. Nothing is installed. Run it on a fresh machine to learn what a
# first run costs there; the figures change whenever Debian's packages do.
set -euo pipefail
case "${1:-}" in
    -h | --help)
        echo "usage: tools/install-plan.sh"
        echo "Prints, for each of ./run, ./test, ./benchmark and fuzz/run, the packages apt would add"
        echo "and upgrade for it on this machine, with the download and disk space (apt-get --assume-no)."
        exit 0 ;;
    "") ;;
    *)
        echo "tools/install-plan.sh: unknown argument \"$1\" (try tools/install-plan.sh --help)" >&2
        exit 2 ;;
esac
top=$(cd "$(dirname "$0")/.." && pwd)

# The packages of the named groups of tools/packages.txt.
group_packages() {
    local group pkg
    while read -r group pkg; do
        [[ -z "$group" || "$group" == \#* ]] && continue
        [[ " $* " == *" $group "* ]] && echo "$pkg"
    done <"$top/tools/packages.txt" | sort -u
}

# plan WHAT GROUP...: one line of apt's plan for the groups' packages.
plan() {
    local what=$1 output
    shift
    # apt answers no to its own question, after it has said what it would do.
    output=$(LC_ALL=C apt-get --assume-no --no-install-recommends install $(group_packages "$@") 2>&1 || true)
    if ! grep -q 'newly installed' <<<"$output"; then
        echo "tools/install-plan.sh: apt could not plan $what:" >&2
        tail -n 5 <<<"$output" >&2
        exit 1
    fi
    printf '%-36s %s; download %s; disk %s\n' "$what" \
        "$(sed -nE 's/^([0-9]+) upgraded, ([0-9]+) newly installed.*/\2 new, \1 upgraded/p' <<<"$output")" \
        "$(sed -nE 's/^Need to get ([^ ]+ [kMG]?B)(\/[^ ]+ [kMG]?B)? of archives.*/\1/p' <<<"$output" | grep . || echo 0)" \
        "$(sed -nE 's/^After this operation, ([^ ]+ [kMG]?B) of additional.*/\1/p' <<<"$output" | grep . || echo 0)"
}

echo "What apt would install on $(. /etc/os-release && echo "$PRETTY_NAME"), from its package lists as they are:"
plan "./run on a display" build
plan "./run without a display" build screen
plan "./test" build package wayland
plan "./run without a display, then ./test" build screen package wayland
plan "./benchmark" build bench
plan "fuzz/run" build fuzz
plan "tools/check-reproducible.sh" build deb
