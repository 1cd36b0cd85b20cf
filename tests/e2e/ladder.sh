#!/usr/bin/env bash
# The computer's levels as a ladder: against normal, hard scores more goals a match than normal does,
# and normal more than easy, over whole computer matches from five random starts with each colour.
set -euo pipefail
build=${1:?usage: ladder.sh BUILD_DIR}
ladder=$(cd "$(dirname "$0")/../../tools" && pwd)/ladder.sh
out=$("$ladder" "$build" 5)
echo "$out"
scored() {
    echo "$out" | awk -v l="$1" '$1 == l { print $(NF - 5) }'
}
awk -v e="$(scored easy)" -v n="$(scored normal)" -v h="$(scored hard)" 'BEGIN { exit !(h > n && n > e) }' ||
    { echo "FAIL: the levels do not score in order: easy $(scored easy), normal $(scored normal), hard $(scored hard)"; exit 1; }
echo "ladder: hard above normal above easy"
