#!/usr/bin/env bash
# Set-up, build, start and test on Debian 12.
#   ./dev.sh run    install what is missing, build (release) and start the program
#   ./dev.sh test   install what is missing, build (ASan + UBSan) and run every test
#   ./dev.sh test -R ps       extra arguments go to ctest
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    zlib1g-dev libminizip-dev libasound2-dev
    python3 unzip
)
# Independent peers the tests compare against (Standard MIDI Files, WAV).
TEST_PACKAGES=(
    midicsv python3-mido sox libsox-fmt-all python3-numpy python3-scipy
)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

launcher=()
command -v ccache >/dev/null 2>&1 && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
jobs=$(nproc 2>/dev/null || echo 2)

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
run)
    install_missing "${PACKAGES[@]}"
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF "${launcher[@]}"
    cmake --build build/release -j "$jobs"
    exec build/release/dm/source/gui/DataEditorWQ8D "$@"
    ;;
test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    # One configuration for the whole suite: clang with ASan + UBSan, which
    # also builds the libFuzzer targets.
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ "${launcher[@]}"
    cmake --build build/test -j "$jobs"
    cd build/test
    exec ctest --output-on-failure -j "$jobs" "$@"
    ;;
*)
    sed -n '2,6p' "$0"
    exit 2
    ;;
esac
