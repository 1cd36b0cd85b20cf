#!/usr/bin/env bash
# tools/cpu-usage.sh as a user runs it, briefly: the game in an Xvfb window started from the menu, a few
# seconds of a computer match measured, Quit through the menu, and the summary line of the figures.
set -euo pipefail
build=${1:?usage: cpu_usage_short.sh BUILD_DIR}
root=$(cd "$(dirname "$0")/../.." && pwd)
out=$(mktemp)
trap 'rm -f "$out"' EXIT

"$root/tools/cpu-usage.sh" 3 "$build" >"$out" || { echo "FAIL: exit status $?"; cat "$out"; exit 1; }
last=$(tail -n 1 "$out")
[[ $last =~ ^cpu_pct=[0-9]+\.[0-9]\ peak_mb=[0-9]+\.[0-9]$ ]] || { echo "FAIL: last line '$last'"; exit 1; }
awk -v line="$last" 'BEGIN { split(line, f, /[= ]/); exit !(f[2] > 0 && f[4] > 1) }' \
    || { echo "FAIL: no processor time or memory in '$last'"; exit 1; }
grep -q 'quit through the menu with exit status 0' "$out" || { echo "FAIL: no clean quit"; cat "$out"; exit 1; }
echo "cpu-usage: all checks passed"
