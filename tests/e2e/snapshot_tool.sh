#!/usr/bin/env bash
# kickabout-snapshot as the screenshot script runs it: a whole computer match ends on a result screen
# whose picture sits centred in an 800x600 frame, with --today the match's story beneath it; bad arguments give status 2, no data status 1.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/game.sh"
source "$here/lib/usage.sh"
tool="$build/kickabout-snapshot"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail=0

report() {
    echo "FAIL $*"
    fail=1
}

out=$(cd "$root" && "$tool" 4 30000 "$work/result.bmp" 2>&1)
status=$?
[ $status -eq 0 ] || report "full match: status $status: $out"
case "$out" in
    "state 10,"*) winner=redwin ;;
    "state 11,"*) winner=bluewin ;;
    *) winner=; report "full match did not end on a result screen: $out" ;;
esac
if [ -n "$winner" ] && [ $status -eq 0 ]; then
    [ "$(identify -format '%wx%h' "$work/result.bmp")" = 800x600 ] || report "the frame is not 800x600"
    masked_picture "$root/data/$winner.bmp" "$work/winner.png"
    size=$(identify -format '%w %h' "$work/winner.png")
    x=$((400 - ${size% *} / 2))
    y=$((300 - ${size#* } / 2))
    miss=$(mismatch "$work/result.bmp" "$work/winner.png" "$x" "$y")
    [ "$miss" -eq 0 ] || report "$winner.bmp is not at ($x, $y): $miss pixels differ"
    miss=$(mismatch "$work/result.bmp" "$work/winner.png" "$((x + 1))" "$y")
    [ "$miss" -gt 0 ] || report "$winner.bmp also matches one pixel to the right"
    # Today's result screen: the same picture in its place, the match's story beneath it.
    out=$(cd "$root" && "$tool" --today 4 30000 "$work/today.bmp" 2>&1) || report "--today: status $?: $out"
    miss=$(mismatch "$work/today.bmp" "$work/winner.png" "$x" "$y")
    [ "$miss" -eq 0 ] || report "--today: $winner.bmp is not at ($x, $y): $miss pixels differ"
    for frame in result today; do
        convert "$work/$frame.bmp" -crop 800x180+0+420 +repage "$work/$frame-beneath.png"
    done
    beneath=$(compare -metric AE "$work/result-beneath.png" "$work/today-beneath.png" null: 2>&1 || true)
    [ "${beneath%% *}" -gt 1000 ] 2>/dev/null || report "--today: nothing told beneath the picture ($beneath)"
fi

for args in "" "4 10" "0 10 $work/x.bmp" "5 10 $work/x.bmp" "4 -1 $work/x.bmp" "4 1x $work/x.bmp"; do
    # shellcheck disable=SC2086
    expect_usage_error "$tool" "usage: kickabout-snapshot" $args || fail=1
done

mkdir "$work/empty"
(cd "$work/empty" && "$tool" 4 10 "$work/x.bmp") >"$work/out" 2>&1
status=$?
[ $status -eq 1 ] || report "no data: status $status, wanted 1"
grep -q "could not load data/fieldshort.bmp" "$work/out" || report "no data: the missing file is not named"

(cd "$root" && "$tool" 4 10 "$work/no/such/folder/x.bmp") >"$work/out" 2>&1
status=$?
[ $status -eq 1 ] || report "unwritable output: status $status, wanted 1"

exit $fail
