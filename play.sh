#!/usr/bin/env bash
# Installs what is missing, builds the game alone and starts it from the repository root, with any options given.
set -euo pipefail
cd "$(dirname "$0")"
source tools/setup.sh
setup_game
exec "$build_dir/kickabout" "$@"
