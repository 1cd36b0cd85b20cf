#!/usr/bin/env bash
# kickabout-bench as a user runs it, briefly: a few hundred ticks, the report ending in the one summary
# line of positive figures, either way of drawing, today's goal show measured, and exit status 2 for bad options.
set -euo pipefail
build=${1:?usage: bench_short.sh BUILD_DIR}
source "$(dirname "$0")/lib/usage.sh"
bench=$build/kickabout-bench
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

number='[0-9]+(\.[0-9]+)?'
summary="^update_us=$number draw_us=$number floor_us=$number draw_over_floor=$number tick_budget_pct=$number snapshot_us=$number\$"

for way in "" --library; do
    "$bench" --ticks 300 --frames 100 --repetitions 2 $way >"$work/out.txt" || fail "exit status $? with '$way'"
    tail -n 1 "$work/out.txt" | grep -Eq "$summary" || fail "last line '$(tail -n 1 "$work/out.txt")' with '$way'"
    grep -q '^update: .* ticks/s; per tick median .* p99 ' "$work/out.txt" || fail "no update line with '$way'"
    grep -q '^draw: 100 play frames median .* menu .* red wins .* blue wins ' "$work/out.txt" || fail "no draw line"
    tail -n 1 "$work/out.txt" | tr ' ' '\n' | awk -F= '!($2 > 0) { exit 1 }' || fail "a figure is not above 0"
done
grep -q "library's own" "$work/out.txt" || fail "--library does not say how it draws"

# Today's goal show: one whole computer match, its goals' replays prepared.
"$bench" --instant-replay --repetitions 1 >"$work/out.txt" || fail "exit status $? with --instant-replay"
tail -n 1 "$work/out.txt" | grep -Eq "^keep_us=$number prepare_us=$number classic_frame_us=$number today_frame_us=$number\$" ||
    fail "last line '$(tail -n 1 "$work/out.txt")' with --instant-replay"
tail -n 1 "$work/out.txt" | tr ' ' '\n' | awk -F= '!($2 > 0) { exit 1 }' || fail "an instant replay figure is not above 0"

# The pads, as the loop reads them: with none, blue never passes; with virtual pads pressing A one tick
# in seven, it does.
"$bench" --pads --ticks 700 --repetitions 2 >"$work/pads.txt" || fail "--pads: exit status $?"
grep -q '^pads: 0 plugged in, per tick median .* blue passed on 0 ticks$' "$work/pads.txt" || fail "--pads with none"
grep -q '^pads: 2 plugged in, per tick median .* blue passed on 100 ticks$' "$work/pads.txt" || fail "--pads with two"

for args in "--ticks 0" "--ticks" "--frames ten" "--fast"; do
    # shellcheck disable=SC2086
    expect_usage_error "$bench" usage $args || exit 1
done
echo "kickabout-bench: all checks passed"
