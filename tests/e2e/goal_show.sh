#!/usr/bin/env bash
# The real game in a window: a computer match started from the menu tells its first goal with the banner,
# then plays it again marked REPLAY; a key skips the replay and play goes on. With --classic the same
# goal comes with neither banner nor replay.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"

work=$(mktemp -d)
artifacts="$build/e2e-artifacts/goal_show"
step="start-up"
# The first goal of the computer match comes after about a minute of play; a slow build takes longer.
GOAL_DEADLINE=$((DEADLINE * 4))

cleanup() {
    stop_game
    stop_xvfb
    rm -rf "$work"
}

# pixels_like SHOT GEOMETRY FX: how many pixels of the area the test FX picks.
pixels_like() {
    convert "$1" -crop "$2" +repage -fx "$3" -format '%[fx:int(mean*w*h)]' info:
}

# banner_shown: the large white GOAL! across the middle of the play.
banner_shown() {
    screenshot "$work/shot.png" &&
        [ "$(pixels_like "$work/shot.png" 300x50+250+130 '(r > 0.9 && g > 0.9 && b > 0.9) ? 1 : 0')" -ge 1500 ]
}

# replay_marked: REPLAY in gold at the top left.
replay_marked() {
    screenshot "$work/shot.png" &&
        [ "$(pixels_like "$work/shot.png" 160x30+12+20 '(r > 0.9 && g > 0.75 && b < 0.5) ? 1 : 0')" -ge 300 ]
}

# wait_for_event LINE SECONDS: the event log gains LINE after the mark taken before.
wait_for_event() {
    wait_until "$2" event_after "$mark" "$1"
}

# start_computer_match today|classic: today through the before-match screen; classic starts at once,
# as designed, with no screen between.
start_computer_match() {
    wait_for_window "$DEADLINE" || fail "no game window"
    wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu"
    press Down menu_with_cursor_on 2
    press Down menu_with_cursor_on 3
    press Down menu_with_cursor_on 4
    mark=$(events_so_far)
    if [ "$1" = classic ]; then
        press Return play_screen
        ! event_after "$mark" "screen before match" || fail "a before-match screen in classic"
    else
        kick_off play_screen
    fi
}

# first_goal: waits for the first goal's line; its side.
first_goal() {
    wait_until "$GOAL_DEADLINE" grep -qE '^goal (red|blue)$' "$GAME_EVENTS" || fail "no goal"
    grep -E '^goal (red|blue)$' "$GAME_EVENTS" | head -n 1
}

prepare_screens "$root" "$work"
start_xvfb || exit 1
trap cleanup EXIT

step="today: the goal's banner"
start_game "$build/kickabout" "$root" "$work/game.log"
start_computer_match today
first_goal >/dev/null
banner_shown || fail "no banner right after the goal"
cp "$work/shot.png" "$work/banner.png"

step="today: the instant replay"
# Looked for since the kickoff: on a busy machine the banner's screenshot may take longer than the banner.
wait_for_event "instant replay" "$DEADLINE" || fail "no instant replay after the banner"
wait_until "$DEADLINE" replay_marked || fail "the replay is not marked"

step="today: a key skips it"
mark=$(events_so_far)
see_key space
wait_for_event "instant replay skipped" "$DEADLINE" || fail "space did not skip the replay"
wait_for_event "screen 0" "$DEADLINE" || fail "play did not go on"
tail -n +$((mark + 1)) "$GAME_EVENTS" | grep -vE '^key ' | head -n 2 | tr '\n' ' ' |
    grep -qx "instant replay skipped screen 0 " || fail "not 'instant replay skipped' then 'screen 0': $(tail -n 5 "$GAME_EVENTS")"
play_screen || fail "no play after the replay"
quit_through_menu

step="classic: the same goal, nothing over it"
start_game "$build/kickabout" "$root" "$work/classic.log" --classic
start_computer_match classic
first_goal >/dev/null
! banner_shown || fail "a banner in classic"
# Two seconds and more of play after the goal, every press seen by the game: the banner's time is over.
for press_count in $(seq 20); do
    see_key k
done
grep -q "instant replay" "$GAME_EVENTS" && fail "an instant replay in classic"
quit_through_menu
echo "PASS"
