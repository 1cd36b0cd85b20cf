#!/usr/bin/env bash
# Makes the Debian package kickabout_VERSION_ARCH.deb: a build laid out as the distribution's own games
# are (the game in /usr/games, its data in /usr/share/games/kickabout), with Debian's build flags,
# then cpack. Usage: tools/package.sh [BUILD_DIR] (default build-package/); prints the package's path.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
package_dir=$(realpath -m "${1:-$root/build-package}")

# build_flag NAME: Debian's build flag NAME, with every hardening feature on.
build_flag() {
    (cd "$root" && DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get "$1")
}

install_missing "${build_packages[@]}" "${package_packages[@]}"
cmake -S "$root" -B "$package_dir" -DKICKABOUT_TESTS=OFF -DKICKABOUT_SANITIZE=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DKICKABOUT_INSTALL_DATADIR=share/games/kickabout \
    -DCMAKE_CXX_FLAGS="$(build_flag CPPFLAGS) $(build_flag CXXFLAGS)" \
    -DCMAKE_EXE_LINKER_FLAGS="$(build_flag LDFLAGS)" \
    -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
# Only what the package holds; the tools are not built.
cmake --build "$package_dir" -j "$(nproc)" --target kickabout kickabout-icon kickabout-documents >/dev/null
if ! log=$(cd "$package_dir" && cpack -G DEB 2>&1); then
    echo "$log" >&2
    exit 1
fi
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$package_dir/CMakeCache.txt")
package="$package_dir/kickabout_${version}_$(dpkg --print-architecture).deb"
[ -f "$package" ] || { echo "cpack made no $package" >&2; exit 1; }
echo "$package"
