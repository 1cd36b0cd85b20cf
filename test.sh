#!/usr/bin/env bash
# Installs what is missing, builds the game, its tools and tests, and runs the whole suite.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
setup_build test
ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
