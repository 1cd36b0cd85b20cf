#!/usr/bin/env bash
# match-trace as a user runs it: one line of 118 fields per play tick, the same every run,
# and exit status 2 with the line number for a malformed script or bad arguments.
set -euo pipefail
build=${1:?usage: match_trace.sh BUILD_DIR}
source "$(dirname "$0")/lib/usage.sh"
trace=$build/match-trace
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

"$trace" 4 300 >"$work/a.txt"
[ "$(wc -l <"$work/a.txt")" -eq 300 ] || fail "expected 300 lines"
awk 'NF != 118 || $1 != NR { exit 1 }' "$work/a.txt" || fail "a line without 118 fields or out of order"
"$trace" 4 300 >"$work/b.txt"
cmp -s "$work/a.txt" "$work/b.txt" || fail "two runs of the same match differ"

[ "$(awk 'NR == 1 { print $2, $3, $4, $5, $6 }' "$work/a.txt")" = "0 17999 149 0.000 900.000" ] \
    || fail "the first play tick does not park the ball"
[ "$(awk 'NR == 101 { print $4, $5, $6 }' "$work/a.txt")" = "49 0.000 0.000" ] \
    || fail "tick 101 does not put the ball on the centre"

cat >"$work/humans.txt" <<'SCRIPT'
# both humans run and switch
1 400 RIGHT JLEFT

200 260 C JB2 Z JB0
SCRIPT
"$trace" 3 400 "$work/humans.txt" >"$work/h.txt"
[ "$(wc -l <"$work/h.txt")" -eq 400 ] || fail "the scripted trace is not 400 lines"
awk 'NR == 1 && ($13 != 15 || $14 != 5) { exit 1 }' "$work/h.txt" || fail "item 3 does not steer 15 and 5"

refused() {
    expect_usage_error "$trace" "$@" || exit 1
}

printf '1 10 UP\n# fine so far\n20 10 DOWN\n' >"$work/backwards.txt"
printf '1 10 UP\n\n5 9 JUMP\n' >"$work/unknown.txt"
refused "line 3" 1 10 "$work/backwards.txt"
refused "line 3" 1 10 "$work/unknown.txt"
refused "cannot read" 1 10 "$work/missing.txt"
refused "usage" 5 10
refused "usage" 0 10
refused "usage" 4 -1
refused "usage" 4 ten
refused "usage" 4
refused "usage" 4 10 "$work/humans.txt" extra

# The match's settings and the seed: a three-minute match's first tick, a replay of it tracing as the
# direct run did, a seed that starts another match (seed 1 is the designed start), values not in the list.
[ "$("$trace" --length 3 4 1 | awk '{ print NR, $3 }')" = "1 5999" ] || fail "--length 3 does not start at 6000 ticks"
"$trace" --length 3 --difficulty hard --blue-level easy --record "$work/short.rep" 4 6600 >"$work/short.txt"
"$trace" --replay "$work/short.rep" >"$work/short-replayed.txt"
lines=$(wc -l <"$work/short-replayed.txt")
[ "$lines" -gt 6000 ] || fail "the three-minute replay has only $lines play ticks"
head -n "$lines" "$work/short.txt" | cmp -s - "$work/short-replayed.txt" || fail "the replay of --length 3 traces otherwise"
"$trace" --seed 1 4 300 | cmp -s - "$work/a.txt" || fail "--seed 1 is not the designed start"
"$trace" --seed 2 4 300 | cmp -s - "$work/a.txt" && fail "--seed 2 plays the designed match"
refused "3, 5, 9, 15" --length 4 4 10
refused "3, 5, 9, 15" --length 4
refused "easy, normal, hard" --difficulty medium 4 10
refused "easy, normal, hard" --red-level Hard 4 10
refused "usage" --seed -1 4 10
echo "match-trace: all checks passed"
