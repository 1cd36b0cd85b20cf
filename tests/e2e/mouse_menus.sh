#!/usr/bin/env bash
# The real game under Xvfb, moved about with the mouse alone: the pointer over an entry of the menu
# highlights it (where it rests as the window opens it does not), a click on Options (the entry above
# Quit) opens it, Escape comes back, and a click on Quit ends the game with 0.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
work=$(mktemp -d)
artifacts="$build/e2e-artifacts/mouse_menus"
step="start-up"
trap 'stop_game; stop_xvfb; rm -rf "$work"' EXIT

# The middle of entry N's words on the frame: its row, N * step + offset, and a little below.
entry_y() {
    echo $(($1 * MENU_ROW_STEP + MENU_ROW_OFFSET + 44))
}
point_at_entry() {
    xdotool mousemove --window "$GAME_WINDOW" 400 "$(entry_y "$1")"
}
# click_entry N EVENT: a click on entry N, and the event log's EVENT after it.
click_entry() {
    local mark
    mark=$(events_so_far)
    point_at_entry "$1"
    sleep 0.1
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    wait_until "$DEADLINE" event_after "$mark" "$2"
}

start_xvfb || exit 1
prepare_screens "$root" "$work"
start_game "$build/kickabout" "$root" "$work/game.log"
wait_for_window "$DEADLINE" || fail "no window"
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu"

step="hover"
point_at_entry 3
wait_until "$DEADLINE" menu_with_cursor_on 3 || fail "the pointer over the third entry does not highlight it"

step="click Options"
click_entry $((MENU_QUIT - 1)) "screen options" || fail "a click on Options did not open it"
hold_key Escape
wait_until "$DEADLINE" menu_with_cursor_on $((MENU_QUIT - 1)) || fail "Escape did not come back to the menu"

step="click Quit"
click_entry "$MENU_QUIT" "screen -1" || true
wait_for_exit "$DEADLINE" || fail "a click on Quit did not end the game"
reap_game || fail "the game ended with status $?"
echo PASS
