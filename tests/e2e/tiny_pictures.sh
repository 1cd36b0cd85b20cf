#!/usr/bin/env bash
# Pictures of one pixel, far too small for the points they are hung by: the soak plays whole
# matches with them drawing every frame, and the real game starts a match and quits with status 0.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
work=$(mktemp -d)
trap 'stop_game; stop_xvfb; rm -rf "$work"' EXIT
fail=0

mkdir "$work/data"
cp data/*.wav "$work/data/"
for picture in data/*.bmp; do
    convert -size 1x1 xc:'#20a040' -type TrueColor BMP3:"$work/data/$(basename "$picture")" ||
        { echo "FAIL: could not write a one-pixel $picture"; exit 1; }
done

timeout 240 "$build/kickabout-soak" --matches 2 --seed 3 --clock 800 --data "$work" >"$work/soak" 2>&1
status=$?
if [ $status -ne 0 ] || ! grep -q "^every rule held$" "$work/soak"; then
    echo "FAIL soak with one-pixel pictures: status $status"; cat "$work/soak"; fail=1
fi

start_xvfb || exit 1
start_game "$build/kickabout" "$work" "$work/game"
if wait_for_window 60; then
    hold_key Return
    sleep 3
    hold_key Escape
    hold_key Return
    if ! wait_for_exit 60; then
        echo "FAIL game with one-pixel pictures: still running after quitting"; fail=1
    else
        reap_game
        status=$?
        [ $status -eq 0 ] || { echo "FAIL game with one-pixel pictures: exit status $status"; cat "$work/game"; fail=1; }
    fi
else
    echo "FAIL game with one-pixel pictures: no window"; cat "$work/game"; fail=1
fi
exit $fail
