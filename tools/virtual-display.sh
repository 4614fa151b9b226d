# SPDX-License-Identifier: MIT
# Sourced by the scripts that drive a program on a private virtual X display
# (tools/screenshot.sh, tools/guide-screenshots.sh): starts Xvfb, and waits
# for what should happen on it until a deadline, however busy the machine.

# However busy the machine, nothing a script waits for takes longer.
wait_seconds=60

# Processes a wait gives up on as soon as one of them has ended, each with
# what it is, for the message: "PID:WHAT".
needed=()

# need_alive PID WHAT: waits end as soon as PID has ended.
need_alive() { needed+=("$1:$2"); }

# Fails, naming it, when a needed process has ended.
needed_alive() {
    local entry
    for entry in "${needed[@]}"; do
        if ! kill -0 "${entry%%:*}" 2>/dev/null; then
            echo "${entry#*:} ended" >&2
            return 1
        fi
    done
}

# wait_until WHAT COMMAND...: runs COMMAND until it succeeds, every tenth of
# a second; ends the script when it has not after $wait_seconds, or at once
# when a needed process has ended. One failure proves nothing: Debian 12's
# xdotool exits with BadWindow whenever some window vanishes while it walks
# the window tree, a window manager's frame or a program's short-lived one.
# COMMAND's output is passed on, so a caller may take it: id=$(wait_until ...).
wait_until() {
    local what=$1 until=$((SECONDS + wait_seconds))
    shift
    until "$@"; do
        needed_alive || { echo "gave up waiting for $what" >&2; exit 1; }
        if ((SECONDS >= until)); then
            echo "gave up waiting for $what after $wait_seconds s" >&2
            exit 1
        fi
        sleep 0.1
    done
}

# Starts Xvfb, sets xvfb to its process id and exports DISPLAY once it
# accepts connections. Xvfb picks the display number itself (-displayfd),
# taking the first one whose lock it can create: a number chosen beforehand
# from the lock files could be taken by another script between the look and
# the start, as happens when two of them start together.
start_virtual_display() {
    local fifo number
    fifo=$(mktemp -d)/display
    mkfifo "$fifo"
    Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$fifo" >/dev/null 2>&1 &
    xvfb=$!
    need_alive "$xvfb" "the virtual X display (Xvfb)"
    # Xvfb writes the number and a newline once it listens, then closes the
    # descriptor; an Xvfb that fails first closes it with nothing written.
    if ! read -r -t "$wait_seconds" number <"$fifo" || [[ ! "$number" =~ ^[0-9]+$ ]]; then
        rm -r "${fifo%/*}"
        echo "the virtual X display (Xvfb) did not start" >&2
        exit 1
    fi
    rm -r "${fifo%/*}"
    export DISPLAY=":$number"
}

# The id of the visible window of exactly that title; fails when there is
# none, or when xdotool failed on its way (see wait_until).
find_window() {
    local ids
    ids=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null) || return 1
    [[ -n "$ids" ]] && echo "${ids%%$'\n'*}"
}

# wait_for_window TITLE: the id of that window once it is shown.
wait_for_window() { wait_until "the window \"$1\"" find_window "$1"; }
