#!/usr/bin/env bash
# The optimised trace must agree to the last digit with the same code built at -O0: the optimiser
# keeps every float rounding. Whole stretches of a computer match and of a two-human match.
set -euo pipefail
build=${1:?usage: trace_unoptimised.sh BUILD_DIR}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
ticks=4000

cat >"$work/humans.txt" <<'SCRIPT'
# two humans: run, pass, shoot, switch, in overlapping spells
1 600 RIGHT JLEFT
150 900 UP JDOWN
400 420 Z JB0
700 710 X JB1
800 1400 LEFT DOWN JRIGHT JUP
1000 1010 C JB2
1500 4000 RIGHT JLEFT
2000 2005 X Z JB1 JB0
2500 2600 C JB2 UP JDOWN
SCRIPT

compare() {
    local name=$1
    shift
    "$build/match-trace" "$@" >"$work/$name-O2.txt"
    "$build/match-trace-O0" "$@" >"$work/$name-O0.txt"
    [ "$(wc -l <"$work/$name-O2.txt")" -eq "$ticks" ] || { echo "FAIL: $name trace is short" >&2; exit 1; }
    if ! cmp -s "$work/$name-O2.txt" "$work/$name-O0.txt"; then
        echo "FAIL: $name: the optimised and unoptimised traces differ from tick" \
             "$(diff "$work/$name-O2.txt" "$work/$name-O0.txt" | head -1)" >&2
        exit 1
    fi
}

compare computer 4 "$ticks"
compare humans 3 "$ticks" "$work/humans.txt"
echo "optimised and unoptimised traces agree over $ticks ticks"
