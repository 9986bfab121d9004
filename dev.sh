#!/usr/bin/env bash
# Set-up, build, start and test on Debian 12.
#   ./dev.sh run    install what is missing, build (gcc, release) and start the program
#   ./dev.sh test   install what is missing, then build and run every test with clang,
#                   ASan + UBSan + LeakSanitizer (and the fuzz targets); warnings are errors
#   ./dev.sh test-release     the same tests in the gcc release build of ./dev.sh run
#   ./dev.sh test -R ps       extra arguments go to ctest, and only the targets of the
#                             tests they select are built
set -euo pipefail
cd "$(dirname "$0")"

PACKAGES=(
    cmake ninja-build g++ clang libclang-rt-14-dev lld pkg-config ccache
    qt6-base-dev qt6-base-dev-tools libgl-dev
    zlib1g-dev libminizip-dev libasound2-dev
    python3 unzip
)
# Independent peers the tests compare against (Standard MIDI Files, WAV), and a
# Japanese font for the developer pages' labels in the pictures.
TEST_PACKAGES=(
    midicsv python3-mido sox libsox-fmt-all python3-numpy python3-scipy
    fonts-ipafont-gothic
)

install_missing() {
    local missing=()
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if ! command -v sudo >/dev/null 2>&1; then
            echo "Missing packages: ${missing[*]}" >&2
            echo "Not root and no sudo here: install them as root (apt-get install ${missing[*]})," >&2
            echo "or run this script as root, then run it again." >&2
            exit 1
        fi
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq "${missing[@]}"
}

# ccache compiles when it is there. Chosen after install_missing, which may
# have just installed it: on a fresh machine the first build is then cached
# too, and the next command does not build it all again.
launcher=()
choose_launcher() {
    launcher=()
    if command -v ccache >/dev/null 2>&1; then
        launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
    fi
}
# Cache entries made in one checkout serve another at a different path.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# Compiles use shared precompiled headers; ccache caches compiles that use
# them only when told that their time stamps and macros may be trusted.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
jobs=$(nproc 2>/dev/null || echo 2)

# The program's own build: gcc, optimised. ./dev.sh test builds its tests too.
configure_release() {
    cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_C_COMPILER=gcc -DCMAKE_CXX_COMPILER=g++ -DKOV_BUILD_FUZZERS=OFF "${launcher[@]}" "$@"
}

# The build targets of the tests that the ctest arguments select in a build
# folder: each test's own target and the programs its command runs.
selected_targets() {
    local dir=$1
    shift
    (cd "$dir" && ctest --show-only=json-v1 "$@") | python3 -c '
import json, os, subprocess, sys
build = os.path.abspath(sys.argv[1])
known = set()
for line in subprocess.run(["ninja", "-C", build, "-t", "targets", "all"], capture_output=True,
                           text=True, check=True).stdout.splitlines():
    known.add(line.split(":", 1)[0])
wanted = set()
for test in json.load(sys.stdin).get("tests", []):
    # ctest names no command for a program not built yet: then build all.
    if not test.get("command"):
        print("all")
        sys.exit(0)
    wanted.add(test["name"])
    for word in test["command"]:
        if word.startswith(build + "/"):
            wanted.add(os.path.basename(word))
print("\n".join(sorted(wanted & known)))
' "$dir"
}

# Builds a folder: everything, or with ctest arguments only what the tests
# they select need.
build_for_tests() {
    local dir=$1
    shift
    if [ $# -eq 0 ]; then
        cmake --build "$dir" -j "$jobs"
        return
    fi
    local targets
    targets=$(selected_targets "$dir" "$@")
    [ -z "$targets" ] && return 0
    # shellcheck disable=SC2086 # one target a word
    cmake --build "$dir" -j "$jobs" --target $targets
}

# Builds what the tests need in a configured folder and runs them there.
run_suite() {
    local dir=$1 title=$2
    shift 2
    build_for_tests "$dir" "$@"
    echo "== $title ($dir)"
    cd "$dir"
    exec ctest --output-on-failure -j "$jobs" "$@"
}

cmd=${1:-}
[ $# -gt 0 ] && shift
case "$cmd" in
run)
    install_missing "${PACKAGES[@]}"
    choose_launcher
    configure_release
    cmake --build build/release -j "$jobs" --target DataEditorWQ8D
    exec build/release/dm/source/gui/DataEditorWQ8D "$@"
    ;;
test)
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    choose_launcher
    # clang with ASan, UBSan and LeakSanitizer; it also builds the libFuzzer
    # targets, which run only here.
    cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Sanitize \
        -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DKOV_WERROR=ON "${launcher[@]}"
    run_suite build/test "clang, ASan + UBSan + LeakSanitizer" "$@"
    ;;
test-release)
    # The suite again in the optimised gcc build: gcc's warnings, and the
    # checks the walks leave to an optimised build (what each window shows
    # against a fresh one, a second value per control).
    install_missing "${PACKAGES[@]}" "${TEST_PACKAGES[@]}"
    choose_launcher
    configure_release -DKOV_WERROR=ON -DBUILD_TESTING=ON
    run_suite build/release "gcc, release" "$@"
    ;;
*)
    sed -n '2,8p' "$0"
    exit 2
    ;;
esac
