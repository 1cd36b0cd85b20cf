#!/usr/bin/env bash
# Quick taps on the real window: six Downs of 10 ms with 5 ms between them are each seen and move the
# menu's cursor six rows; six Ups as quick bring it back to the first entry.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"

work=$(mktemp -d)
artifacts="$build/e2e-artifacts/quick_presses"
step="start-up"
taps=6

cleanup() {
    stop_game
    stop_xvfb
    rm -rf "$work"
}

# quick_taps KEY: the key down for 10 ms and up for 5 ms, $taps times, from one xdotool so that
# nothing slows the taps down.
quick_taps() {
    local chain=() n
    for n in $(seq "$taps"); do
        chain+=(keydown "$1" sleep 0.01 keyup "$1" sleep 0.005)
    done
    xdotool windowfocus "$GAME_WINDOW" >/dev/null 2>&1 || true
    xdotool "${chain[@]}"
}

# seen_times KEY MARK: how many times the event log says the game saw KEY go down after line MARK.
seen_times() {
    tail -n +$(($2 + 1)) "$GAME_EVENTS" | grep -cxF "key $1"
}

# taps_seen KEY MARK: all the taps are in the event log, and no more.
taps_seen() {
    [ "$(seen_times "$1" "$2")" -ge "$taps" ]
}

prepare_screens "$root" "$work"
start_xvfb || exit 1
trap cleanup EXIT
start_game "$build/kickabout" "$root" "$work/game.log"
wait_for_window "$DEADLINE" || fail "no game window"
step="menu"
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu with the cursor on the first entry"

for pass in "Down $((1 + taps))" "Up 1"; do
    set -- $pass
    step="$taps quick $1 taps"
    mark=$(events_so_far)
    quick_taps "$1"
    wait_until "$DEADLINE" taps_seen "$1" "$mark" || fail "the game saw $1 go down $(seen_times "$1" "$mark") times of $taps"
    wait_until "$DEADLINE" menu_with_cursor_on "$2" || fail "the cursor is not on entry $2"
    [ "$(seen_times "$1" "$mark")" -eq "$taps" ] || fail "the game saw $1 go down $(seen_times "$1" "$mark") times, not $taps"
done

step="quit"
quit_through_menu
echo "PASS"
