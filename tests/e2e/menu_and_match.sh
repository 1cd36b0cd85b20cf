#!/usr/bin/env bash
# The real game in a window, driven by keys: the menu with its cursor, Down, the before-match screen
# left with Escape and then kicked off with Enter, a computer match with the pitch and the score line,
# Escape back to the menu with Quit highlighted, and Enter on Quit ending with 0.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"

work=$(mktemp -d)
artifacts="$build/e2e-artifacts/menu_and_match"
step="start-up"

cleanup() {
    stop_game
    stop_xvfb
    rm -rf "$work"
}

prepare_screens "$root" "$work"

start_xvfb || exit 1
trap cleanup EXIT
start_game "$build/kickabout" "$root" "$work/game.log"
wait_for_window "$DEADLINE" || fail "no game window"

step="menu"
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "menu with the cursor on item 1's row never shown"

step="Down"
press Down menu_with_cursor_on 2
press Down menu_with_cursor_on 3
press Down menu_with_cursor_on 4

step="Enter on computer against computer, and Escape back from before the match"
mark=$(events_so_far)
press Return event_after "$mark" "screen before match"
press Escape menu_with_cursor_on 4

step="Enter on computer against computer, and Enter to kick off"
kick_off play_screen

step="Escape from the match"
press Escape menu_with_cursor_on "$MENU_QUIT"

step="Enter on Quit"
enter_on_quit
reap_game || fail "exit status $?, wanted 0"
echo "PASS"
