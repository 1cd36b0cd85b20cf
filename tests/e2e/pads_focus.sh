#!/usr/bin/env bash
# The real game under Xvfb: its window's focus, which the pads obey, is followed as another window takes
# it and gives it back (the event log's "focus out" and "focus in"); with no pad plugged in, none is
# connected and the game plays on.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
work=$(mktemp -d)
artifacts="$build/e2e-artifacts/pads_focus"
step="start-up"
other_pid=
trap '[ -n "$other_pid" ] && kill "$other_pid" 2>/dev/null; stop_game; stop_xvfb; rm -rf "$work"' EXIT

command -v xmessage >/dev/null || { echo "SKIP: no xmessage to take the focus"; exit 77; }
start_xvfb || exit 1
start_game "$build/kickabout" "$root" "$work/game.log" --sound off
wait_for_window "$DEADLINE" || fail "no window"
xdotool windowfocus "$GAME_WINDOW" >/dev/null 2>&1

step="another window takes the focus"
mark=$(events_so_far)
xmessage -name pads-other "another program" 2>/dev/null &
other_pid=$!
other=
for _ in $(seq 100); do
    other=$(xdotool search --name '^pads-other$' 2>/dev/null | head -n 1)
    [ -n "$other" ] && break
    sleep 0.1
done
[ -n "$other" ] || fail "the other window did not open"
xdotool windowfocus "$other"
wait_until "$DEADLINE" event_after "$mark" "focus out" || fail "the game did not see its window lose the focus"

step="the game's window takes it back"
mark=$(events_so_far)
xdotool windowfocus "$GAME_WINDOW"
wait_until "$DEADLINE" event_after "$mark" "focus in" || fail "the game did not see its window get the focus back"
hold_key Down || fail "a key after the focus came back was not seen"

! grep -q "^Pad connected" "$GAME_EVENTS" || fail "a pad connected on a machine with none"
echo "pads focus: followed out and back in"
