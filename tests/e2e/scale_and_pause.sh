#!/usr/bin/env bash
# The real game under Xvfb: --scale 2 opens a 1600x1200 window showing the 800x600 window's picture with
# every pixel doubled where the screen has room for it, and an 800x600 window with a line saying why on a
# 1024x768 screen; P pauses a match (PAUSED shown, nothing moves, the clock stands) and resumes it;
# playing creates no settings file.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config"
mkdir "$XDG_CONFIG_HOME"
artifacts="$build/e2e-artifacts/scale_and_pause"
step="start-up"
trap 'stop_game; stop_xvfb; rm -rf "$work"' EXIT

# Near-white pixels where PAUSED is written, in the frame's middle; a dimmed frame has none of its own.
paused_letters() {
    convert "$1" -crop 300x60+250+230 +repage -fx '(r > 0.9 && g > 0.9 && b > 0.9) ? 1 : 0' -format '%[fx:int(mean*w*h)]' info:
}

paused_screen() {
    screenshot "$SCREENS_WORK/shot.png" && [ "$(paused_letters "$SCREENS_WORK/shot.png")" -ge 1000 ]
}

resumed_screen() {
    screenshot "$SCREENS_WORK/shot.png" && [ "$(paused_letters "$SCREENS_WORK/shot.png")" -lt 1000 ]
}

# moved_since SHOT: the window now differs from SHOT in more than a thousand pixels.
moved_since() {
    screenshot "$work/resumed.png" &&
        [ "$(compare -metric AE "$1" "$work/resumed.png" null: 2>&1 | awk '{ print int($1) }')" -gt 1000 ]
}

quit_game() {
    press Escape menu_with_cursor_on "$MENU_QUIT"
    enter_on_quit
    reap_game || fail "exit status $?"
}

start_xvfb 2048x1536x24 || exit 1
prepare_screens "$root" "$work"

step="the window at x1"
# Today's window, for the picture to compare with.
start_game "$build/kickabout" "$root" "$work/game1.log"
wait_for_window "$DEADLINE" || fail "no window"
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu at x1"
cp "$work/shot.png" "$work/menu1.png"
quit_game

step="the window at x2"
start_game "$build/kickabout" "$root" "$work/game2.log" --scale 2
wait_for_window "$DEADLINE" || fail "no window at x2"
GAME_SCALE=2
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu at x2"
geometry=$(xdotool getwindowgeometry "$GAME_WINDOW" | awk '/Geometry/ { print $2 }')
[ "$geometry" = 1600x1200 ] || fail "window $geometry, wanted 1600x1200"
import -window "$GAME_WINDOW" "${QUICK_PNG[@]}" "$work/menu2.png"
convert "$work/menu1.png" -sample 200% "${QUICK_PNG[@]}" "$work/menu1-doubled.png"
differing=$(compare -metric AE "$work/menu1-doubled.png" "$work/menu2.png" null: 2>&1)
[ "$differing" = 0 ] || fail "$differing pixels of the x2 window differ from the x1 window's doubled"

step="pause at x2"
press Down menu_with_cursor_on 2
press Down menu_with_cursor_on 3
press Down menu_with_cursor_on 4
kick_off play_screen
press p paused_screen
cp "$work/shot.png" "$work/paused1.png"
sleep 1.5
screenshot "$work/paused2.png"
differing=$(compare -metric AE "$work/paused1.png" "$work/paused2.png" null: 2>&1)
[ "$differing" = 0 ] || fail "$differing pixels changed in 1.5 s of pause (the clock or the players moved)"

step="resume at x2"
press p resumed_screen
wait_until "$DEADLINE" moved_since "$work/paused2.png" || fail "nothing moved after the second P"
quit_game

step="x2 on a 1024x768 screen"
stop_xvfb
start_xvfb 1024x768x24 || exit 1
GAME_SCALE=1
start_game "$build/kickabout" "$root" "$work/game3.log" --scale 2
wait_for_window "$DEADLINE" || fail "no window on the small screen"
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu on the small screen"
geometry=$(xdotool getwindowgeometry "$GAME_WINDOW" | awk '/Geometry/ { print $2 }')
[ "$geometry" = 800x600 ] || fail "window $geometry on a 1024x768 screen, wanted 800x600"
grep -qx "kickabout: a window of 1600x1200 does not fit the 1024x768 screen; the window is x1" "$work/game3.log" ||
    fail "no line saying why the window is smaller: $(cat "$work/game3.log")"
quit_game

[ -z "$(ls -A "$XDG_CONFIG_HOME")" ] || fail "playing created $(ls -A "$XDG_CONFIG_HOME")"
echo PASS
