# SPDX-License-Identifier: MIT
# Sourced by ./run, ./test and ./bench: installs the missing Debian packages of
# the named groups (from tools/packages.txt) and builds the tree with CMake.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)

install_groups() {
    local missing=() group pkg
    while read -r group pkg; do
        [[ -z "$group" || "$group" == \#* ]] && continue
        [[ " $* " == *" $group "* ]] || continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$pkg")
    done < "$top/tools/packages.txt"
    ((${#missing[@]})) || return 0
    echo "Installing ${missing[*]}"
    local sudo=""
    [[ $(id -u) -eq 0 ]] || sudo=sudo
    $sudo apt-get update -q
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
}

build_tree() {
    cmake -S "$top" -B "$top/build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" >/dev/null
    cmake --build "$top/build" "$@"
}
