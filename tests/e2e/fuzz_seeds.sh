#!/usr/bin/env bash
# The fuzz targets' generated seeds are those this build writes: a change to a file's or a message's
# layout, or to the rules, calls for the seeds to be written again, or fuzzing starts from inputs the
# readers now refuse at their first bytes.
set -u
build=$(cd "$1" && pwd)
writer="$build/tests/kickabout-fuzz-seeds"
[ -x "$writer" ] || { echo "SKIP: $writer is not built"; exit 77; }
fresh=$(mktemp -d)
trap 'rm -rf "$fresh"' EXIT
"$writer" "$fresh/corpus" || { echo "FAIL: the seed writer failed"; exit 1; }
fail=0
while IFS= read -r seed; do
    if ! cmp -s "$fresh/corpus/$seed" "tests/fuzz/corpus/$seed"; then
        echo "FAIL: tests/fuzz/corpus/$seed is not what this build writes"
        fail=1
    fi
done < <(cd "$fresh/corpus" && find . -type f | sed 's|^\./||' | sort)
if [ $fail -ne 0 ]; then
    echo "write them again from the repository root: $writer tests/fuzz/corpus"
    exit 1
fi
echo PASS
