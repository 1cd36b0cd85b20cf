#!/usr/bin/env bash
# Set-up shared by play.sh and test.sh: installs the Debian packages that are missing, then
# configures and builds the game into build/. Quick when nothing has changed.
set -euo pipefail

root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
build_dir=${KICKABOUT_BUILD_DIR:-$root/build}

install_missing() {
    local missing=()
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            missing+=("$pkg")
        fi
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    echo "Installing: ${missing[*]}"
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
    "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
}

build_packages=(g++ make cmake pkg-config liballegro4-dev libenet-dev libavformat-dev libavcodec-dev libavutil-dev libpng-dev
                libminiupnpc-dev libnatpmp-dev libsdl2-dev libmosquitto-dev libsodium-dev nettle-dev)
# What tools/package.sh needs besides the build: dpkg-shlibdeps for the dependencies, and file, with
# which cpack finds the programs to strip and to read dependencies from.
package_packages=(dpkg-dev file)
# The fuzz targets are built with clang; libFuzzer and the sanitizers' runtimes come in libclang-rt-dev,
# which clang only recommends.
# The home network test: namespaces joined by veth pairs (iproute2, whose ss also tells the window tests which UDP ports are free), routers that masquerade (nftables),
# one of them answering UPnP and NAT-PMP (miniupnpd); the invite test's meeting and STUN servers
# (mosquitto, coturn). Clips are checked with FFmpeg's own tools.
test_packages=(clang libclang-rt-dev libgtest-dev libx11-dev xvfb xauth xdotool imagemagick x11-utils desktop-file-utils ffmpeg
               "${package_packages[@]}" lintian appstream iproute2 nftables miniupnpd-nftables mosquitto coturn)

# build_fuzz: the fuzz targets alone, with clang, libFuzzer, AddressSanitizer and UBSan, into build-fuzz/.
# Without clang it says so and returns 1.
build_fuzz() {
    if ! command -v clang++ >/dev/null; then
        echo "SKIP fuzz targets: clang++ is not installed"
        return 1
    fi
    # A target that does not build fails the run: only a missing clang is a skip.
    CC=clang CXX=clang++ cmake -S "$root" -B "$root/build-fuzz" -DKICKABOUT_FUZZ=ON -DKICKABOUT_TESTS=OFF >/dev/null ||
        { echo "the fuzz targets could not be configured" >&2; exit 1; }
    cmake --build "$root/build-fuzz" -j "$(nproc)" --target kickabout-fuzz ||
        { echo "the fuzz targets did not build" >&2; exit 1; }
}

# build_sanitized: a second build with AddressSanitizer and UBSan, into build-asan/.
build_sanitized() {
    cmake -S "$root" -B "$root/build-asan" -DKICKABOUT_TESTS=ON -DKICKABOUT_SANITIZE=ON >/dev/null
    cmake --build "$root/build-asan" -j "$(nproc)"
}

# setup_build [test]: the build packages, and the test packages when asked; then the build of everything.
setup_build() {
    if [ "${1:-}" = test ]; then
        install_missing "${build_packages[@]}" "${test_packages[@]}"
        cmake -S "$root" -B "$build_dir" -DKICKABOUT_TESTS=ON >/dev/null
    else
        install_missing "${build_packages[@]}"
        cmake -S "$root" -B "$build_dir" -DKICKABOUT_TESTS=OFF >/dev/null
    fi
    cmake --build "$build_dir" -j "$(nproc)"
}

# setup_game: the build packages, then the game alone; the developers' tools come with the tests. A
# build folder configured before keeps its configuration, tests included.
setup_game() {
    install_missing "${build_packages[@]}"
    if [ -f "$build_dir/CMakeCache.txt" ]; then
        cmake -S "$root" -B "$build_dir" >/dev/null
    else
        cmake -S "$root" -B "$build_dir" -DKICKABOUT_TESTS=OFF >/dev/null
    fi
    cmake --build "$build_dir" -j "$(nproc)" --target kickabout
}
