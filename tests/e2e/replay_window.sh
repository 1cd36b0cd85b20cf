#!/usr/bin/env bash
# Replays in the window: a short match played with keys and left with Escape, S held from play on saves
# nothing, a fresh press of S saves it and says where; a later match is saved too. The first is watched with
# --replay: pause holds the frame, Right, Left and Home move it, Up and Down change its speed, and it ends
# verified. The saved
# match's replay trace equals the trace of its SCRIPT; the later match has no SCRIPT (exit 2).
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"

work=$(mktemp -d)
artifacts="$build/e2e-artifacts/replay_window"
step="start-up"
export XDG_DATA_HOME=$work/data
replays=$XDG_DATA_HOME/kickabout/replays

cleanup() {
    xdotool keyup s Right >/dev/null 2>&1
    stop_game
    stop_xvfb
    rm -rf "$work"
}

saved_count() {
    find "$replays" -name '*.kickabout-replay' 2>/dev/null | wc -l
}

# Conditions for press and wait_until.
log_says() {
    grep -qF "$1" "$GAME_LOG"
}

saved_count_is() {
    [ "$(saved_count)" -eq "$1" ]
}

# Pixels that differ between two screenshots.
difference() {
    compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }'
}

# The frame now differs from FILE by more than the overlay's clock (kept in $work/shot.png).
differs_from() {
    screenshot "$work/shot.png" && [ "$(difference "$1" "$work/shot.png")" -gt 1000 ]
}

# Pixels that change in 0.6 s (the two screenshots kept as $work/still1.png and still2.png).
change_in_a_moment() {
    screenshot "$work/still1.png" && sleep 0.6 && screenshot "$work/still2.png" &&
        difference "$work/still1.png" "$work/still2.png"
}

still() {
    local changed
    changed=$(change_in_a_moment) && [ "$changed" -eq 0 ]
}

moving() {
    local changed
    changed=$(change_in_a_moment) && [ "$changed" -gt 0 ]
}

# replay_field tick|speed|state: from the event log's last "replay tick T speed S running|paused" line.
replay_field() {
    last_event_like "replay tick " | awk -v field="$1" '
        { values["tick"] = $3; values["speed"] = $5; values["state"] = $6 } END { print values[field] }'
}

# replay_key KEY: holds a key of the replay's and waits for the replay to say what it did.
replay_key() {
    local mark
    mark=$(events_so_far)
    see_key "$1"
    wait_until "$DEADLINE" replay_line_after "$mark" || fail "the replay did not act on $1"
}

replay_line_after() {
    tail -n +$(($1 + 1)) "$GAME_EVENTS" | grep -q "^replay tick "
}

# Shadowed text in the overlay's band at the bottom left.
overlay_text() {
    SCORE_BAND="420x30+0+568" drop_shadowed_text "$1"
}

# The replay is on the screen: the window shows before the game has loaded its pictures and reads keys.
overlay_shown() {
    screenshot "$work/shot.png" && [ "$(overlay_text "$work/shot.png")" -ge 100 ]
}

prepare_screens "$root" "$work"
start_xvfb || exit 1
trap cleanup EXIT
start_game "$build/kickabout" "$root" "$work/game.log"
wait_for_window "$DEADLINE" || fail "no game window"
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu"

step="a match with keys"
kick_off play_screen
xdotool keydown Right
sleep 8
xdotool keyup Right
hold_key z
xdotool keydown Up
sleep 4
xdotool keyup Up
hold_key x

step="S held from play on"
# The game has seen S go down in play, then run menu ticks with it still held (Down on Quit leaves the
# cursor there): a save in any of those ticks would show by now.
mark=$(events_so_far)
xdotool keydown s
wait_until "$DEADLINE" event_after "$mark" "key s" || fail "the game never saw S go down"
press Escape menu_with_cursor_on "$MENU_QUIT"
press Down menu_with_cursor_on "$MENU_QUIT"
xdotool keyup s
[ "$(saved_count)" -eq 0 ] || fail "S held since play saved the match"
! log_says "saved" || fail "S held since play tried to save the match"

step="S pressed on the menu"
press s log_says "Match saved to $replays/"
[ "$(saved_count)" -eq 1 ] || fail "not one replay saved"
first=$(find "$replays" -name '*.kickabout-replay')
screenshot "$work/shot.png"
[ "$(SCORE_BAND="800x14+0+578" drop_shadowed_text "$work/shot.png")" -ge 100 ] || fail "no message line on the menu"
# A second press, and a tick after it (the first Up's), would have saved again by now.
see_key s

step="a later match"
# Up from Quit passes Options, Replays and Online before the computer match.
for entry in $(seq $((MENU_QUIT - 1)) -1 4); do
    press Up menu_with_cursor_on "$entry"
done
[ "$(saved_count)" -eq 1 ] || fail "S saved the same match twice"
kick_off play_screen
sleep 2
press Escape menu_with_cursor_on "$MENU_QUIT"
press s saved_count_is 2
enter_on_quit
reap_game || fail "exit status $?"
second=$(find "$replays" -name '*.kickabout-replay' ! -path "$first")

step="the tools on the saved matches"
"$build/match-trace" --replay "$first" >"$work/replayed.txt" || fail "match-trace --replay failed"
ticks=$(wc -l <"$work/replayed.txt")
[ "$ticks" -gt 350 ] || fail "the saved match has only $ticks play ticks"
"$build/match-trace" --replay "$first" --script >"$work/script.txt" || fail "no SCRIPT for the first match"
grep -q RIGHT "$work/script.txt" && grep -q UP "$work/script.txt" || fail "the keys are not in the SCRIPT"
"$build/match-trace" 1 "$ticks" "$work/script.txt" | cmp -s - "$work/replayed.txt" \
    || fail "the SCRIPT's trace differs from the replay's"
status=0
"$build/match-trace" --replay "$second" --script >/dev/null 2>"$work/err.txt" || status=$?
[ "$status" -eq 2 ] && grep -q "freshly built" "$work/err.txt" || fail "a later match's SCRIPT: $status $(cat "$work/err.txt")"

step="watching the replay"
start_game "$build/kickabout" "$root" "$work/replay.log" --replay "$first"
wait_for_window "$DEADLINE" || fail "no replay window"
wait_until "$DEADLINE" overlay_shown || fail "no overlay"
press space still
! log_says "replay verified" || fail "the replay ran to its end: Space did not pause it"
cp "$work/still2.png" "$work/paused.png"
paused_at=$(replay_field tick)
press Right differs_from "$work/paused.png"
cp "$work/shot.png" "$work/forward.png"
ahead_at=$(replay_field tick)
[ "$ahead_at" -gt "$paused_at" ] || fail "Right went from play tick $paused_at to $ahead_at"
press Left differs_from "$work/forward.png"
[ "$(replay_field tick)" -lt "$ahead_at" ] || fail "Left went from play tick $ahead_at to $(replay_field tick)"
cp "$work/shot.png" "$work/back.png"
press Home differs_from "$work/back.png"
[ "$(replay_field tick)" -eq 0 ] || fail "Home went to play tick $(replay_field tick)"
press space moving
[ "$(replay_field state)" = running ] || fail "Space did not set the replay going again"
for change in "Up faster" "Up faster" "Down slower"; do
    speed=$(replay_field speed)
    replay_key "${change% *}"
    case $change in
        *faster) [ "$(replay_field speed)" -gt "$speed" ] ;;
        *slower) [ "$(replay_field speed)" -lt "$speed" ] ;;
    esac || fail "$change: the speed went from x$speed to x$(replay_field speed)"
done
wait_until "$DEADLINE" log_says "replay verified: $ticks play ticks" || fail "the replay did not end verified"
screenshot "$work/shot.png"
cp "$work/shot.png" "$work/end.png"
hold_key Escape
wait_for_exit "$DEADLINE" || fail "Escape did not end the replay"
reap_game || fail "the replay exited $?"
echo "PASS"
