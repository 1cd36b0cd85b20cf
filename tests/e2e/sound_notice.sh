#!/usr/bin/env bash
# The real game under Xvfb: M shows "Sound off" or "Sound on" (or that there is no sound device) in a box
# at the top left for a moment, then the frame is as before; the sound system's own complaints stay off
# the terminal.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
work=$(mktemp -d)
artifacts="$build/e2e-artifacts/sound_notice"
step="start-up"
trap 'stop_game; stop_xvfb; rm -rf "$work"' EXIT

# Pixels of the box's navy panel in a strip above its text, at the frame's top left: 360 when it is there.
box_panel() {
    convert "$1" -crop 120x3+16+14 +repage \
        -fx '(abs(r - 26/255) < 0.04 && abs(g - 40/255) < 0.04 && abs(b - 92/255) < 0.04) ? 1 : 0' \
        -format '%[fx:int(mean*w*h)]' info:
}
notice_shown() {
    screenshot "$work/shot.png" && [ "$(box_panel "$work/shot.png")" -ge 350 ]
}
notice_gone() {
    screenshot "$work/shot.png" && [ "$(box_panel "$work/shot.png")" -lt 20 ]
}

start_xvfb || exit 1
prepare_screens "$root" "$work"
start_game "$build/kickabout" "$root" "$work/game.log"
wait_for_window "$DEADLINE" || fail "no window"
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu"
notice_gone || fail "a box at the top left before M"

step="M"
press m notice_shown || fail "no box after M"
step="the box goes"
wait_until "$DEADLINE" notice_gone || fail "the box stays"
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "the menu is not as before"

step="the terminal"
quit_through_menu
if grep -q "ALSA" "$work/game.log"; then
    fail "the sound system's messages reached the terminal: $(grep -c ALSA "$work/game.log") lines"
fi
if [ ! -e /dev/snd ] && ! grep -qx "kickabout: no sound device found; playing without sound" "$work/game.log"; then
    fail "no line saying there is no sound device"
fi
exit 0
