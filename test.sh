#!/usr/bin/env bash
# Installs what is missing, builds the game, its tools and tests, and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
setup_build test
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"

# The whole suite again under AddressSanitizer and UBSan.
build_sanitized
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions="$root/tests/sanitizer-suppressions.txt" \
    ctest --test-dir "$root/build-asan" --output-on-failure -j "$(nproc)"

# Each fuzz target for a few seconds on its seed corpus, built with clang in a third folder.
if build_fuzz; then
    ctest --test-dir "$root/build-fuzz" --output-on-failure -j "$(nproc)"
fi
