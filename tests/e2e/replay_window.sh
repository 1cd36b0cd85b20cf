#!/usr/bin/env bash
# Replays in the window: a short match played with keys and left with Escape, S held from play on saves
# nothing, a fresh press of S saves it and says where; a later match is saved too. The first is watched with
# --replay: pause holds the frame, seeks and Home move it, speeds change, and it ends verified. The saved
# match's replay trace equals the trace of its SCRIPT; the later match has no SCRIPT (exit 2).
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"

DEADLINE=${KICKABOUT_E2E_DEADLINE:-90}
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

# wait_for_log TEXT: the game's log says it within the deadline.
wait_for_log() {
    local deadline=$((SECONDS + DEADLINE))
    while [ $SECONDS -lt $deadline ]; do
        grep -qF "$1" "$GAME_LOG" && return 0
        game_running || return 1
        sleep 0.2
    done
    return 1
}

# Pixels that differ between two screenshots.
difference() {
    compare -metric AE "$1" "$2" null: 2>&1 | awk '{ print int($1) }'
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
hold_key Return
wait_until "$DEADLINE" play_screen || fail "the match did not start"
xdotool keydown Right
sleep 8
xdotool keyup Right
hold_key z
xdotool keydown Up
sleep 4
xdotool keyup Up
hold_key x

step="S held from play on"
xdotool keydown s
sleep 0.3
hold_key Escape
wait_until "$DEADLINE" menu_with_cursor_on 5 || fail "Escape did not leave the match"
sleep 0.5
xdotool keyup s
[ "$(saved_count)" -eq 0 ] || fail "S held since play saved the match"

step="S pressed on the menu"
hold_key s
wait_for_log "Match saved to $replays/" || fail "S did not save the match"
[ "$(saved_count)" -eq 1 ] || fail "not one replay saved"
first=$(find "$replays" -name '*.kickabout-replay')
screenshot "$work/shot.png"
[ "$(SCORE_BAND="800x14+0+578" drop_shadowed_text "$work/shot.png")" -ge 100 ] || fail "no message line on the menu"
hold_key s
sleep 0.5
[ "$(saved_count)" -eq 1 ] || fail "S saved the same match twice"

step="a later match"
hold_key Up
wait_until "$DEADLINE" menu_with_cursor_on 4 || fail "Up did not reach item 4"
hold_key Return
wait_until "$DEADLINE" play_screen || fail "the computer match did not start"
sleep 2
hold_key Escape
wait_until "$DEADLINE" menu_with_cursor_on 5 || fail "Escape did not leave the second match"
hold_key s
wait_until "$DEADLINE" test "$(saved_count)" -eq 2 || fail "S did not save the second match"
hold_key Return
wait_for_exit "$DEADLINE" || fail "Quit did not end the game"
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
hold_key space
sleep 0.3
screenshot "$work/paused1.png"
sleep 0.6
screenshot "$work/paused2.png"
[ "$(difference "$work/paused1.png" "$work/paused2.png")" -eq 0 ] || fail "the frame moved while paused"
hold_key Right
sleep 0.3
screenshot "$work/forward.png"
[ "$(difference "$work/paused2.png" "$work/forward.png")" -gt 1000 ] || fail "Right did not seek"
hold_key Left
hold_key Home
sleep 0.3
screenshot "$work/shot.png"
[ "$(difference "$work/forward.png" "$work/shot.png")" -gt 1000 ] || fail "Left and Home did not seek back"
hold_key space
hold_key Up
hold_key Up
hold_key Down
wait_for_log "replay verified: $ticks play ticks" || fail "the replay did not end verified"
screenshot "$work/shot.png"
cp "$work/shot.png" "$work/end.png"
hold_key Escape
wait_for_exit "$DEADLINE" || fail "Escape did not end the replay"
reap_game || fail "the replay exited $?"
echo "PASS"
