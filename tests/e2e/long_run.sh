#!/usr/bin/env bash
# The long run in short: the real game played with random keys and clicks for 25 seconds, then
# quit through the menu with status 0 and no growth of its memory.
set -u
here=$(cd "$(dirname "$0")" && pwd)
bash "$here/../../tools/long-run.sh" 25 "$1" 5
