#!/usr/bin/env bash
# The cup as a player meets it in a window: the menu's Cup entry, a team chosen and the cup started,
# its draw on screen; the game quit and started again goes on with the same cup, and a damaged cup
# file is named on the screen, kept beside and a new cup offered.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"

work=$(mktemp -d)
artifacts="$build/e2e-artifacts/cup_window"
step="start-up"
cleanup() {
    stop_game
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data
cup_file=$XDG_DATA_HOME/kickabout/cup.cfg
cup_entry=$((MENU_QUIT - 4))

# open_cup SCREEN: from the menu just shown, Down to the Cup entry and Enter, which shows SCREEN.
open_cup() {
    local entry mark
    for entry in $(seq 2 "$cup_entry"); do
        press Down menu_with_cursor_on "$entry"
    done
    mark=$(events_so_far)
    press Return event_after "$mark" "screen $1"
}

start() {
    start_game "$build/kickabout" "$root" "$work/game-$1.log"
    wait_for_window "$DEADLINE" || fail "no game window"
    wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu"
}

back_and_quit() {
    press Escape menu_with_cursor_on "$cup_entry"
    quit_through_menu
}

prepare_screens "$root" "$work"
start_xvfb || fail "no display"

step="a new cup"
start 1
open_cup "cup new"
screenshot "$work/new.png"
mark=$(events_so_far)
press Return event_after "$mark" "screen cup"
[ -s "$cup_file" ] || fail "no cup file at $cup_file"
cp "$cup_file" "$work/first.cfg"
back_and_quit

step="the cup again after a restart"
start 2
open_cup "cup"
screenshot "$work/again.png"
cmp -s "$cup_file" "$work/first.cfg" || fail "the cup file changed on reading it"
[ "$(mismatch "$work/new.png" "$work/again.png" 0 0)" -gt 1000 ] || fail "the cup's draw looks like the new cup's team choice"
back_and_quit

step="a damaged cup"
printf 'kickabout cup 1\nteam 77\n' >"$cup_file"
start 3
open_cup "cup new"
[ -f "$cup_file.damaged" ] || fail "the damaged file was not kept beside"
grep -qx 'team 77' "$cup_file.damaged" || fail "the kept file is not the damaged one"
back_and_quit
echo "PASS: cup in a window"
