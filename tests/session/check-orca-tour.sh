#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs tools/orca-tour.sh for one program and checks that Orca said the
# expected phrases, each after its key and in the order of the tour.
#
# Usage: check-orca-tour.sh BINDIR PROGRAM EXPECTED. EXPECTED has one line a
# step, "KEY: phrase", matched against the next tour step of that key whose
# words contain the phrase; lines starting with # are notes. Exits 77
# (skipped) when the tour is (no orca, Xvfb, openbox or xdotool).
set -uo pipefail
bin=${1:?usage: check-orca-tour.sh BINDIR PROGRAM EXPECTED}
program=${2:?usage: check-orca-tour.sh BINDIR PROGRAM EXPECTED}
expected=${3:?usage: check-orca-tour.sh BINDIR PROGRAM EXPECTED}
tour=$("$(dirname "$0")/../../tools/orca-tour.sh" --bin "$bin" "$program")
status=$?
((status == 77)) && { echo "$tour"; exit 77; }
echo "$tour"
((status == 0)) || { echo "FAIL: the tour ended with status $status"; exit 1; }
mapfile -t steps <<<"$tour"
at=0 failed=0
while IFS= read -r want; do
    [[ -z "$want" || "$want" == \#* ]] && continue
    key=${want%%: *} phrase=${want#*: }
    found=-1
    for ((i = at; i < ${#steps[@]}; ++i)); do
        if [[ "${steps[i]%%: *}" == "$key" && "${steps[i]}" == *"$phrase"* ]]; then
            found=$i
            break
        fi
    done
    if ((found < 0)); then
        echo "FAIL: after step $at, no \"$key\" step said \"$phrase\""
        failed=1
    else
        at=$found
    fi
done <"$expected"
exit "$failed"
