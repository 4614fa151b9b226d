# SPDX-License-Identifier: MIT
# Sourced by ./run, ./test, ./benchmark and fuzz/run: installs the missing
# Debian packages of the named groups (from tools/packages.txt), builds the
# targets a script needs with CMake, and gives headless runs a private
# runtime folder. Each step says one line when it has work to do and nothing
# when it has none; apt's and the compiler's chatter goes to a log.

top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build=$top/build

# Ends the script, after showing the last lines of the log that says why.
fail_with_log() {
    local log=$1
    echo " failed"
    tail -n 25 "$log" >&2
    echo "The whole output is in $log" >&2
    exit 1
}

install_groups() {
    local missing=() group pkg
    while read -r group pkg; do
        [[ -z "$group" || "$group" == \#* ]] && continue
        [[ " $* " == *" $group "* ]] || continue
        dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" \
            || missing+=("$pkg")
    done < "$top/tools/packages.txt"
    ((${#missing[@]})) || return 0

    local sudo="" log=$build/setup.log plan
    [[ $(id -u) -eq 0 ]] || sudo=sudo
    mkdir -p "$build"
    local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -q -y --no-install-recommends)
    local groups="$*"
    echo -n "Updating the package lists for ${groups// /, } (log: $log) ..."
    $sudo "${apt[@]}" update >"$log" 2>&1 || fail_with_log "$log"
    # The named packages bring what they depend on: count what apt will
    # actually add, so that the summary says what the wait is for.
    plan=$("${apt[@]}" -s install "${missing[@]}" 2>>"$log") || fail_with_log "$log"
    echo -n " installing $(grep -c '^Inst ' <<<"$plan") packages ..."
    $sudo "${apt[@]}" install "${missing[@]}" >>"$log" 2>&1 || fail_with_log "$log"
    echo " done"
}

# Builds the named targets, configuring the build folder first when it is
# new or a CMake file has changed, with CMake's report in a log. Nothing is
# printed when the targets are up to date. cmake --build runs as many jobs
# as CMAKE_BUILD_PARALLEL_LEVEL says, or ninja's default, one per core.
build_tree() {
    local log=$build/configure.log plan=""
    # A dry run costs a fraction of a second and tells what there is to do.
    [[ -e "$build/build.ninja" ]] && plan=$(cmake --build "$build" --target "$@" -- -n 2>&1 || true)
    if [[ -z "$plan" || "$plan" == *"Re-running CMake"* || -n "${BUILD_TYPE:-}" ]]; then
        mkdir -p "$build"
        cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" \
            >"$log" 2>&1 || { echo -n "Configuring $build ..."; fail_with_log "$log"; }
        plan=$(cmake --build "$build" --target "$@" -- -n 2>&1 || true)
    fi
    [[ "$plan" == "ninja: no work to do." ]] && return 0
    local start=$SECONDS
    echo "Building $* in $build ..."
    # --quiet drops the progress lines but keeps every compiler message.
    cmake --build "$build" --target "$@" -- --quiet
    echo "Built in $((SECONDS - start)) s"
}

# Qt wants a runtime folder of the user's own (mode 0700) and warns on every
# start without one, as in a container or a login without a session. Gives
# this script a fresh one, removed when it ends.
private_runtime_dir() {
    [[ -n "${XDG_RUNTIME_DIR:-}" && -d "$XDG_RUNTIME_DIR" ]] && return 0
    XDG_RUNTIME_DIR=$(mktemp -d -t runtime-XXXXXX)
    export XDG_RUNTIME_DIR
    trap 'rm -rf "$XDG_RUNTIME_DIR"' EXIT
}
