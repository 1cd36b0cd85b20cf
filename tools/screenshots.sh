#!/usr/bin/env bash
# Takes the README's screenshots into docs/ from the real game in a private Xvfb window: the menu,
# play near the far and the near touchline (the left mouse button, held, keeps the ball there,
# as it does for a player), the paused frame, a match in a window enlarged with --scale 1.5, the
# before-match screen and the host waiting for a friend. The result screen comes from kickabout-snapshot --today, which runs the play
# mode's own ticks and drawing headless through a whole computer match in well under a second; with
# --full-match it is taken from the window instead, after the nine minutes of a real match. The goal's
# banner and its instant replay come from kickabout-snapshot --today too.
# usage: tools/screenshots.sh [--full-match] [BUILD_DIR]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
full_match=0
if [ "${1:-}" = --full-match ]; then
    full_match=1
    shift
fi
build=$(cd "${1:-$root/build}" && pwd)
docs="$root/docs"
source "$root/tests/e2e/lib/xvfb.sh"
source "$root/tests/e2e/lib/game.sh"

# A whole match is 18000 ticks of 30 ms; the window may run a little slower than that.
MATCH_DEADLINE=900
KICKOFF_SECONDS=6

work=$(mktemp -d)
cleanup() {
    stop_game
    stop_xvfb
    rm -rf "$work"
}

die() {
    echo "screenshots: $*" >&2
    exit 1
}

# press KEY CONDITION ARGS...
press() {
    local key=$1
    shift
    hold_key "$key"
    wait_until "$DEADLINE" "$@" || die "$key: '$*' never held"
}

# ball_held_at X Y SECONDS NAME: holds the left mouse button at window pixel (X, Y), which keeps the
# ball there, while the players run to it; then keeps a screenshot as docs/NAME.
ball_held_at() {
    xdotool mousemove --window "$GAME_WINDOW" "$1" "$2"
    xdotool mousedown 1
    sleep "$3"
    screenshot "$SCREENS_WORK/shot.png"
    xdotool mouseup 1
    keep "$4"
}

result_screen() {
    screenshot "$SCREENS_WORK/shot.png" || return 1
    [ "$(drop_shadowed_text "$SCREENS_WORK/shot.png")" -lt 20 ] &&
        [ "$(mismatch "$SCREENS_WORK/shot.png" "$SCREENS_WORK/menu.png" "$MENU_X" 0)" -ge $((MENU_PIXELS / 2)) ]
}

keep() {
    cp "$SCREENS_WORK/shot.png" "$docs/$1"
    echo "docs/$1"
}

mkdir -p "$docs"
start_xvfb 1920x1200x24 || die "no Xvfb"
export XDG_CONFIG_HOME="$work/config"
trap cleanup EXIT
prepare_screens "$root" "$work"
start_game "$build/kickabout" "$root" "$work/game.log"
wait_for_window "$DEADLINE" || die "no game window"

wait_until "$DEADLINE" menu_with_cursor_on 1 || die "no menu"
keep menu.png

press Down menu_with_cursor_on 2
press Down menu_with_cursor_on 3
press Down menu_with_cursor_on 4
kick_off play_screen
sleep "$KICKOFF_SECONDS"

# Far touchline: window row 70 is pitch y -230; near touchline: row 530 is pitch y 230. The pointer
# stays on the middle column, where the ball it holds keeps the camera still.
ball_held_at 400 70 0.3 play-far-touchline.png
ball_held_at 400 530 0.5 play-near-touchline.png

hold_key p
sleep 1
screenshot "$SCREENS_WORK/shot.png"
keep paused.png
hold_key p

if [ $full_match -eq 1 ]; then
    wait_until "$MATCH_DEADLINE" result_screen || die "no result screen"
    keep result.png
else
    "$build/kickabout-snapshot" --today 4 30000 "$work/result.bmp" >/dev/null
    convert "$work/result.bmp" "$docs/result.png"
    echo "docs/result.png"
fi

# The computer match's first goal (its 1820th tick) as the play mode tells it: the banner ten ticks
# later, and the instant replay, which starts on the 66th tick after the goal, 104 of its ticks in.
for shot in goal-banner:1830 instant-replay:1990; do
    (cd "$root" && "$build/kickabout-snapshot" --today 4 "${shot#*:}" "$work/shot.bmp" >/dev/null)
    convert "$work/shot.bmp" "$docs/${shot%%:*}.png"
    echo "docs/${shot%%:*}.png"
done

# Escape to the menu, then Quit, with the exit status checked.
quit_by_menu() {
    hold_key Escape
    wait_until "$DEADLINE" menu_with_cursor_on "$MENU_QUIT" || die "Escape did not lead to the menu"
    hold_key Return
    wait_for_exit "$DEADLINE" || die "the game did not quit"
    reap_game || die "the game quit with status $?"
}

quit_by_menu

# A computer match in a window one and a half times as large.
start_game "$build/kickabout" "$root" "$work/game-scaled.log" --scale 1.5
wait_for_window "$DEADLINE" || die "no scaled window"
GAME_SCALE=1.5
wait_until "$DEADLINE" menu_with_cursor_on 1 || die "no menu in the scaled window"
press Down menu_with_cursor_on 2
press Down menu_with_cursor_on 3
press Down menu_with_cursor_on 4
kick_off play_screen
sleep "$KICKOFF_SECONDS"
import -window "$GAME_WINDOW" "$docs/scaled-window.png"
echo "docs/scaled-window.png"
quit_by_menu

# The before-match screen of red on the keyboard: five minutes against a hard computer, Fern Hollow
# against Fern Hollow, whose away side wears its second kit; Escape goes back with nothing kept.
start_game "$build/kickabout" "$root" "$work/game-before.log"
wait_for_window "$DEADLINE" || die "no window for the before-match screen"
wait_until "$DEADLINE" menu_with_cursor_on 1 || die "no menu"
mark=$(events_so_far)
press Return event_after "$mark" "screen before match"
for key in Left Down Right Down Right Right Right Down Right Right; do
    hold_key "$key"
done
screenshot "$SCREENS_WORK/shot.png"
keep screens/before-match.png
hold_key Escape
quit_by_menu

# The host waiting for a friend, on the screens' panel; the router is not asked, so the lines are this
# machine's own addresses.
GAME_SCALE=1
start_game "$build/kickabout" "$root" "$work/game-host.log" --host --no-port-mapping
wait_for_window "$DEADLINE" || die "no window for the host"
wait_until "$DEADLINE" event_after 0 "screen online waiting" || die "the host is not waiting"
screenshot "$SCREENS_WORK/shot.png"
keep screens/waiting.png
mark=$(events_so_far)
hold_key Escape
wait_until "$DEADLINE" event_after "$mark" "screen 1" || die "Escape did not leave the waiting host"
quit_by_menu
