#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Drives one program with the keyboard alone while the Orca screen reader
# listens, and prints what Orca would say after each key: its debug output
# keeps every phrase as a "SPEECH OUTPUT" line, so no sound is needed. Runs on
# a private virtual X display with openbox, a D-Bus session and the AT-SPI
# bus of its own; Orca speaks through speech-dispatcher's dummy output.
#
# Usage: tools/orca-tour.sh [--bin DIR] settings|pcisetup|blanko
#   --bin DIR  where the programs are (default: build/bin beside this script)
#   --log FILE keep Orca's whole debug output there
# Output: one line per step, "KEY: phrase | phrase ...", the first step
# (START) being what Orca says as the program's first window appears.
# Exits 77 (skipped) without orca, Xvfb, openbox, xdotool or the AT-SPI bus
# (Debian: orca speech-dispatcher xvfb openbox xdotool at-spi2-core dbus).
set -euo pipefail

usage="usage: tools/orca-tour.sh [--bin DIR] settings|pcisetup|blanko"
here=$(cd "$(dirname "$0")" && pwd)
bin="$here/../build/bin"
keep=
while (($#)); do
    case $1 in
        -h | --help) echo "$usage"; sed -n '3,15p' "$0" | cut -c3-; exit 0 ;;
        --bin) bin=${2:?$usage}; shift 2 ;;
        --log) keep=${2:?$usage}; shift 2 ;;
        -*) echo "tools/orca-tour.sh: unknown option \"$1\" (try --help)" >&2; exit 2 ;;
        *) break ;;
    esac
done
program=${1:-}
case $program in
    settings | pcisetup | blanko) ;;
    *) echo "$usage" >&2; exit 2 ;;
esac
[[ -x "$bin/$program" ]] || { echo "tools/orca-tour.sh: no program $bin/$program" >&2; exit 2; }
launcher=/usr/libexec/at-spi-bus-launcher
for needed in orca Xvfb openbox xdotool dbus-run-session "$launcher"; do
    if ! command -v "$needed" >/dev/null; then
        echo "SKIP: $needed is not installed"
        exit 77
    fi
done

# A session bus of its own, which the AT-SPI bus announces itself on.
if [[ -z "${ORCA_TOUR_SESSION:-}" ]]; then
    # Without the bus daemon's notes and Qt's complaints that Orca answered
    # a key late, which say nothing about the tour.
    status=0
    ORCA_TOUR_SESSION=1 dbus-run-session -- "$0" --bin "$bin" ${keep:+--log "$keep"} "$program" \
        2> >(grep -v -e '^dbus-daemon\[' -e 'keyEventError' >&2) || status=$?
    exit "$status"
fi

source "$here/virtual-display.sh"
pids=()
scratch=$(mktemp -d)
log="$scratch/orca.log"
cleanup() {
    [[ -n "$keep" ]] && cp "$log" "$keep"
    ((${#pids[@]})) && kill "${pids[@]}" 2>/dev/null
    wait 2>/dev/null
    [[ -n "${ORCA_TOUR_DEBUG:-}" ]] && cat "$scratch/orca.out" >&2
    rm -rf "$scratch"
}
trap cleanup EXIT
# Orca's and speech-dispatcher's settings go to a home of the tour's own: the
# dummy output, and Orca's defaults whatever the user has chosen.
export HOME="$scratch/home" XDG_RUNTIME_DIR="$scratch" XDG_CONFIG_HOME="$scratch/home/.config"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher"
printf 'AddModule "dummy" "sd_dummy" ""\nDefaultModule dummy\n' >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf"

start_virtual_display
pids+=("$xvfb")
openbox --sm-disable >/dev/null 2>&1 &
pids+=($!)
"$launcher" --launch-immediately >/dev/null 2>&1 &
pids+=($!)
# Not --replace: that kills every Orca of the user, also the user's own or
# another tour's, which have buses of their own.
orca --debug-file "$log" >"$scratch/orca.out" 2>&1 &
orca=$!
pids+=("$orca")
need_alive "$orca" "Orca"
count() { spoken | wc -l; }
# Orca writes its debug output in blocks: the phrases are sorted out by
# their times at the end, once Orca has ended and written everything.
wait_until "Orca to start" sh -c "grep -aq 'SPEECH OUTPUT' '$log' 2>/dev/null"

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
# blanko's device: one simulated USB-DAA with its EEPROM in the scratch
# folder; pcisetup: one card.
export QIXUSB_SIM="eeprom=$scratch/eeprom.bin" QIXWDM_SIM=1
"$bin/$program" >"$scratch/program.out" 2>&1 &
app=$!
pids+=("$app")
need_alive "$app" "$program"

# Each key with the time it was sent, as Orca writes times.
keys="$scratch/keys"
step() {
    echo "$(date +%H:%M:%S.%6N) $1" >>"$keys"
    xdotool key --clearmodifiers "$1"
    # Orca speaks a change of focus within about a second.
    sleep 2.5
}

echo "$(date +%H:%M:%S.%6N) START" >"$keys"
sleep 4
case $program in
    settings)
        # The help window: Start opens the first circle's popup. Esc closes
        # the first menu that F10 opened, a second one leaves the menu bar.
        for key in Return shift+Tab space Tab Escape Tab Return F6 F10 Escape Escape Tab Return Escape; do
            step "$key"
        done ;;
    pcisetup)
        # F6, not Esc, back to the main window: closing a popup leaves the
        # choice of the next active window to the window manager, which may
        # take the installed-cards window.
        for key in Return Tab F6 Tab Return; do
            step "$key"
        done ;;
    blanko)
        # Through the window to the DAC choices, the quick erase, back to
        # Erase and its verdict.
        for key in Tab Tab Tab Tab Tab Tab Tab Tab Up shift+Tab space; do
            step "$key"
        done ;;
esac

kill "$app" 2>/dev/null || true
kill -TERM "$orca" 2>/dev/null || true
for _ in $(seq 50); do kill -0 "$orca" 2>/dev/null || break; sleep 0.1; done
# Every phrase after the key that came before it; key echoes ("tab ") and
# Orca's own greeting left out.
awk -v keys="$keys" '
    BEGIN { n = 0; while ((getline line < keys) > 0) { split(line, f, " "); at[++n] = f[1]; key[n] = f[2] } }
    /SPEECH OUTPUT: / {
        time = $1
        text = $0
        sub(/^.*SPEECH OUTPUT: \047/, "", text)
        sub(/\047[[:space:]]*(\{.*)?$/, "", text)
        if (text ~ / $/ || text == "Screen reader on.") next
        k = 0
        for (i = 1; i <= n; ++i) if (at[i] <= time) k = i
        if (k) said[k] = said[k] (said[k] == "" ? "" : " | ") text
    }
    END { for (i = 1; i <= n; ++i) print key[i] ": " said[i] }
' "$log"
