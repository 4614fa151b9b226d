#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tries the Debian packages as a user meets them: builds them from HEAD (or
# takes them from a folder), checks them with lintian, installs them with
# apt into a fresh minimal Debian 12 root, starts each program there on a
# virtual X display and checks its window class against its menu entry,
# checks which device library the programs take (the stand-in, then a
# real library put into the system's folders), and purges the packages,
# which must leave nothing behind.
#
# Usage: check-package.sh [FOLDER]   (as root: debootstrap and chroot need it)
# Takes as long as a build and a few hundred packages' download, so it is
# not part of ./test.
set -euo pipefail
usage="usage: tests/install/check-package.sh [FOLDER]"
case "${1:-}" in
    -h | --help)
        echo "$usage"
        echo "Builds the Debian packages of HEAD (or takes korvan-*.deb from FOLDER), runs lintian on"
        echo "them, installs them into a fresh minimal Debian 12 root, starts each program there on a"
        echo "virtual X display, checks which device library each takes, and purges them. As root."
        exit 0 ;;
    -*)
        printf 'check-package.sh: unknown option "%s"\n%s\n' "$1" "$usage" >&2
        exit 2 ;;
esac
if (($# > 1)); then
    echo "$usage" >&2
    exit 2
fi
if [[ $(id -u) != 0 ]]; then
    echo "check-package.sh: run it as root (debootstrap and chroot need it)" >&2
    exit 1
fi
source "$(dirname "$0")/../../tools/bootstrap.sh"
source "$top/tools/virtual-display.sh"
install_groups build deb screen

work=$(mktemp -d)
root=$work/root
mounted=()
cleanup() {
    local point
    for point in "${mounted[@]}"; do umount "$point" || true; done
    [[ -z "${xvfb:-}" ]] || kill "$xvfb" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# step WHAT COMMAND...: runs COMMAND with its output in a log, which is
# shown when it fails.
step() {
    local what=$1 log=$work/step.log
    shift
    echo "$what ..."
    "$@" >"$log" 2>&1 || { tail -n 30 "$log" >&2; fail "$what"; }
}

# in_root COMMAND...: runs COMMAND in the fresh root.
in_root() { chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LANG=C.UTF-8 "$@"; }

if (($# == 1)); then
    debs=$(realpath "$1")
else
    debs=$work
    git clone --quiet "$top" "$work/src"
    export SOURCE_DATE_EPOCH DEB_BUILD_OPTIONS="nocheck parallel=${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
    SOURCE_DATE_EPOCH=$(git -C "$work/src" log -1 --format=%ct)
    step "Building the packages of $(git -C "$work/src" rev-parse --short HEAD)" \
        sh -c 'cd "$1" && dpkg-buildpackage -us -uc -b -Pnocheck' build "$work/src"
fi
packages=(korvan-utilities korvan-simulated-devices)
files=()
inside=()
for package in "${packages[@]}"; do
    file=$(find "$debs" -maxdepth 1 -name "${package}_*.deb" | sort | tail -n 1)
    [[ -n "$file" ]] || fail "no ${package}_*.deb in $debs"
    files+=("$file")
    inside+=("/tmp/debs/${file##*/}")
done

echo "lintian -I --pedantic ${files[*]##*/}"
remarks=$(lintian -I --pedantic "${files[@]}" 2>&1 || true)
[[ -z "$remarks" ]] || echo "$remarks"
! grep -qE '^[EW]: ' <<<"$remarks" || fail "lintian has errors or warnings"

# The root gets the sources that apt has here, without the update suites,
# as a newly installed system's first boot would have them.
mirror=$(cat /etc/apt/sources.list.d/*.sources /etc/apt/sources.list 2>/dev/null |
    sed -nE 's#^(URIs: |deb )(https?://[^ ]*/debian)/?( .*)?$#\2#p' | head -n 1 || true)
step "Making a fresh minimal Debian 12 root from ${mirror:=http://deb.debian.org/debian}" \
    debootstrap --variant=minbase bookworm "$root" "$mirror"
cp /etc/resolv.conf "$root/etc/resolv.conf"
mkdir -p "$root/tmp/.X11-unix" "$root/tmp/debs"
for point in proc dev tmp/.X11-unix; do
    if [[ $point == proc ]]; then mount -t proc proc "$root/proc"; else mount --bind "/$point" "$root/$point"; fi
    mounted=("$root/$point" "${mounted[@]}")
done
cp "${files[@]}" "$root/tmp/debs/"
cp "$top/tests/install/check-starts.sh" "$root/tmp/"
step "apt-get update in the root" in_root apt-get update
before=$(in_root dpkg-query -W -f='${Package}\n' | sort)
step "Installing ${packages[*]} with apt" \
    in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y "${inside[@]}"
echo "apt added $(comm -13 <(echo "$before") <(in_root dpkg-query -W -f='${Package}\n' | sort) | wc -l) packages"

echo "The programs start headless and take the stand-ins:"
in_root /tmp/check-starts.sh /usr || fail "the installed programs"

# Each program on a virtual X display: its window appears, and its class is
# the one its menu entry names.
start_virtual_display
display_needed=("${needed[@]}")
runtime=/tmp/runtime
install -d -m 700 "$root$runtime"
for program in korvan-settings korvan-blanko korvan-pcisetup; do
    chroot "$root" env -i PATH=/usr/bin:/bin DISPLAY="$DISPLAY" XDG_RUNTIME_DIR=$runtime "$program" \
        >"$work/$program.out" 2>&1 &
    pid=$!
    need_alive "$pid" "$program"
    window=$(wait_until "a window of $program" xdotool search --onlyvisible --pid "$pid")
    class=$(xprop -id "${window%%$'\n'*}" WM_CLASS)
    entry=$(grep -lxF "Exec=$program" "$root"/usr/share/applications/*.desktop)
    wanted=$(sed -n 's/^StartupWMClass=//p' "$entry")
    [[ "$class" == *"\"$wanted\"" ]] || fail "$program's window class is $class; ${entry##*/} names \"$wanted\""
    echo "$program: a window of class \"$wanted\", as ${entry##*/} says"
    kill "$pid"
    wait "$pid" || true
    needed=("${display_needed[@]}")
done

# library_taken PROGRAM LIBRARY: the file the running PROGRAM took LIBRARY
# from, as its memory map shows it.
library_taken() {
    local program=$1 library=$2 pid path="" until=$((SECONDS + 60))
    chroot "$root" env -i PATH=/usr/bin:/bin QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$runtime QIXWDM_SIM=1 \
        "$program" >/dev/null 2>&1 &
    pid=$!
    while [[ -z "$path" ]] && ((SECONDS < until)) && kill -0 "$pid" 2>/dev/null; do
        path=$(grep -oE "/[^ ]*/$library\$" "/proc/$pid/maps" 2>/dev/null | head -n 1 || true)
        sleep 0.2
    done
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    # The map names the file as seen from here, through the root's folder.
    path=${path#"$root"}
    echo "${path:-nothing}"
}

# A real library in the system's folders is taken instead of the stand-in:
# in /usr/local/lib once ldconfig has run, and in the architecture's folder.
multiarch=/usr/lib/$(dpkg-architecture -qDEB_HOST_MULTIARCH)
for folder in /usr/local/lib "$multiarch"; do
    for pair in korvan-blanko:libqixusb.so korvan-pcisetup:libqixwdm.so; do
        program=${pair%%:*} library=${pair#*:}
        cp "$root/usr/lib/korvan-utilities/$library" "$root$folder/$library"
        in_root ldconfig
        taken=$(library_taken "$program" "$library")
        rm "$root$folder/$library"
        in_root ldconfig
        [[ "$taken" == "$folder/$library" ]] || fail "$program took $taken while $folder/$library was there"
        echo "$program took $folder/$library, not the stand-in"
    done
done

owned=$(in_root dpkg-query -L "${packages[@]}" | sort -u)
step "Purging ${packages[*]}" in_root apt-get purge -y "${packages[@]}"
left=$(while read -r path; do
    [[ -e "$root$path" && ! -d "$root$path" ]] && echo "$path"
done <<<"$owned"
for path in /usr/lib/libqixusb.so /usr/lib/libqixwdm.so /etc/alternatives/libqix{usb,wdm}.so \
    /var/lib/dpkg/alternatives/libqix{usb,wdm}.so /usr/lib/korvan-utilities; do
    [[ -e "$root$path" || -L "$root$path" ]] && echo "$path"
done
true)
[[ -z "$left" ]] || fail "the purge left: $left"
echo "The purge left nothing behind"
echo "PASS: the packages install, run, give way to a real device library and purge cleanly"
