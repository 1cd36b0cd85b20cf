#!/usr/bin/env bash
# Pictures of one pixel, far too small for the points they are hung by: the soak plays whole
# matches with them drawing every frame, and the real game starts a match and quits with status 0.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
work=$(mktemp -d)
artifacts="$build/e2e-artifacts/tiny_pictures"
trap 'stop_game; stop_xvfb; rm -rf "$work"' EXIT

step="one-pixel pictures"
mkdir "$work/data"
cp data/*.wav "$work/data/"
for picture in data/*.bmp; do
    convert -size 1x1 xc:'#20a040' -type TrueColor BMP3:"$work/data/$(basename "$picture")" ||
        fail "could not write a one-pixel $picture"
done

step="the soak"
timeout 240 "$build/kickabout-soak" --matches 2 --seed 3 --clock 800 --data "$work" >"$work/soak" 2>&1
status=$?
[ $status -eq 0 ] && grep -q "^every rule held$" "$work/soak" || fail "status $status: $(cat "$work/soak")"

# The score line is drawn in the library's font, so a match shows it whatever its pictures; the menu does not.
score_line_shown() {
    screenshot "$work/shot.png" && [ "$(drop_shadowed_text "$work/shot.png")" -ge 100 ]
}

score_line_gone() {
    screenshot "$work/shot.png" && [ "$(drop_shadowed_text "$work/shot.png")" -eq 0 ]
}

step="the game"
start_xvfb || exit 1
start_game "$build/kickabout" "$work" "$work/game"
wait_for_window "$DEADLINE" || fail "no window"
kick_off score_line_shown
sleep 3
press Escape score_line_gone
hold_key Return
wait_for_exit "$DEADLINE" || fail "still running after quitting"
reap_game || fail "exit status $?"
echo PASS
