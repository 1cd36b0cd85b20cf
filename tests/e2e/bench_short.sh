#!/usr/bin/env bash
# kickabout-bench as a user runs it, briefly: a few hundred ticks, the report ending in the one summary
# line of positive figures, either way of drawing, and exit status 2 for bad options.
set -euo pipefail
build=${1:?usage: bench_short.sh BUILD_DIR}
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

expect_usage_error() {
    local status=0
    "$bench" "$@" >"$work/out.txt" 2>"$work/err.txt" || status=$?
    [ "$status" -eq 2 ] || fail "kickabout-bench $* exited $status, not 2"
    grep -q usage "$work/err.txt" || fail "kickabout-bench $* gave no usage"
}
expect_usage_error --ticks 0
expect_usage_error --ticks
expect_usage_error --frames ten
expect_usage_error --fast
echo "kickabout-bench: all checks passed"
