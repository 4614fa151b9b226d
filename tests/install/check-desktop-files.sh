#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks what the tree installed under PREFIX offers a desktop: every program
# has a valid menu entry whose command and icon are installed, an AppStream
# description without a single remark that names its menu entry and program,
# and a manual page that formats without a warning.
#
# Usage: check-desktop-files.sh PREFIX [PROGRAM...]
# (by default the project's three programs; names are taken literally)
# Fails when a checker is not installed: ./test installs them (the package
# group of tools/packages.txt), and a check that cannot run has not passed.
set -euo pipefail
usage="usage: tests/install/check-desktop-files.sh PREFIX [PROGRAM...]"
case "${1:-}" in
    -h | --help)
        echo "$usage"
        echo "Checks the menu entry, icon, AppStream description and manual page of each PROGRAM"
        echo "installed under PREFIX (by default korvan-settings, korvan-blanko and korvan-pcisetup)."
        exit 0 ;;
    -*)
        printf 'check-desktop-files.sh: unknown option "%s"\n%s\n' "$1" "$usage" >&2
        exit 2 ;;
esac
if (($# < 1)); then
    echo "$usage" >&2
    exit 2
fi
prefix=$(realpath "$1")
shift
share="$prefix/share"
programs=("$@")
((${#programs[@]})) || programs=(korvan-settings korvan-blanko korvan-pcisetup)

for checker in desktop-file-validate:desktop-file-utils appstreamcli:appstream groff:groff-base; do
    if ! command -v "${checker%%:*}" >/dev/null; then
        echo "FAIL: ${checker%%:*} is not installed (Debian package ${checker#*:})" >&2
        exit 1
    fi
done

failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# The value of KEY in a desktop entry.
entry_value() { sed -n "s/^$2=//p" "$1"; }

# The files among the rest that hold LINE as a whole line, taken literally.
files_with_line() {
    local line=$1
    shift
    grep -lxF -e "$line" -- "$@" || true
}

for name in "${programs[@]}"; do
    entries=$(files_with_line "Exec=$name" "$share"/applications/*.desktop)
    if [[ $(wc -w <<<"$entries") != 1 ]]; then
        fail "$name has $(wc -w <<<"$entries") menu entries"
        continue
    fi
    id=$(basename "$entries" .desktop)
    desktop-file-validate "$entries" || fail "$entries is not a valid menu entry"
    icon=$(entry_value "$entries" Icon)
    [[ -f "$share/icons/hicolor/scalable/apps/$icon.svg" ]] || fail "$name's icon $icon is not installed"
    # Docks and overviews group a window with its menu entry by the window's
    # class, which Qt takes from the command's name.
    [[ $(entry_value "$entries" StartupWMClass) == "$name" ]] ||
        fail "$entries names the window class \"$(entry_value "$entries" StartupWMClass)\", not $name"

    metainfo="$share/metainfo/$id.metainfo.xml"
    if [[ -f "$metainfo" ]]; then
        remarks=$(appstreamcli validate --no-net --pedantic "$metainfo" 2>&1 | grep -E '^[EWIP]: ' || true)
        [[ -z "$remarks" ]] || fail "$metainfo: $remarks"
        grep -qF "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
            fail "$metainfo does not launch $id.desktop"
        grep -qF "<binary>$name</binary>" "$metainfo" || fail "$metainfo does not name $name"
    else
        fail "$name has no AppStream description $metainfo"
    fi

    page="$share/man/man1/$name.1.gz"
    if [[ -f "$page" ]]; then
        warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
        [[ -z "$warnings" ]] || fail "$page: $warnings"
    else
        fail "$name has no manual page $page"
    fi
    echo "$name: menu entry $id, icon, AppStream description and manual page checked"
done
[[ $failures == 0 ]]
