#!/usr/bin/env bash
# A short soak: four whole matches, one from each menu item, under random inputs, every rule checked after every tick.
set -u
build=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
fail=0

timeout 240 "$build/kickabout-soak" --matches 4 --seed 7 --clock 1500 >"$out" 2>&1
status=$?
cat "$out"
if [ $status -ne 0 ]; then
    echo "FAIL soak: exit status $status"; fail=1
fi
grep -q "^every rule held$" "$out" || { echo "FAIL soak: the rules were not all checked to the end"; fail=1; }
grep -q "item 1: [1-9][0-9]*, 2: [1-9][0-9]*, 3: [1-9][0-9]*, 4: [1-9][0-9]*)" "$out" ||
    { echo "FAIL soak: not every menu item started a match"; fail=1; }

# A bad option is a usage error.
"$build/kickabout-soak" --matches 0 >/dev/null 2>&1
[ $? -eq 2 ] || { echo "FAIL soak: --matches 0 was not refused"; fail=1; }
exit $fail
