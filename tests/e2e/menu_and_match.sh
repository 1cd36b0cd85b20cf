#!/usr/bin/env bash
# The real game in a window, driven by keys: the menu with its cursor, Down, a computer match with the
# pitch and the score line, Escape back to the menu with Quit highlighted, and Enter on Quit ending with 0.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"

# Generous: the machine may be busy, and a sanitizer build runs several times slower.
DEADLINE=${KICKABOUT_E2E_DEADLINE:-90}
ATTEMPTS=3
work=$(mktemp -d)
artifacts="$build/e2e-artifacts/menu_and_match"
step="start-up"

cleanup() {
    stop_game
    stop_xvfb
    rm -rf "$work"
}

fail() {
    echo "FAIL ($step): $*"
    mkdir -p "$artifacts"
    [ -f "$work/shot.png" ] && cp "$work/shot.png" "$artifacts/last.png" && echo "last screenshot: $artifacts/last.png"
    [ -n "$GAME_LOG" ] && [ -f "$GAME_LOG" ] && cp "$GAME_LOG" "$artifacts/game.log" && tail -n 20 "$GAME_LOG"
    exit 1
}

masked_picture "$root/data/b3.bmp" "$work/cursor.png"
masked_picture "$root/data/menu.bmp" "$work/menu.png"
cursor_pixels=$(opaque_pixels "$work/cursor.png")
menu_pixels=$(opaque_pixels "$work/menu.png")
menu_x=$((400 - $(identify -format '%w' "$work/menu.png") / 2))

# The menu is on screen with the cursor on ITEM's row and on no other row.
menu_with_cursor_on() {
    screenshot "$work/shot.png" || return 1
    [ "$(mismatch "$work/shot.png" "$work/menu.png" "$menu_x" 0)" -le $((menu_pixels / 100)) ] || return 1
    local item miss
    for item in 1 2 3 4 5; do
        miss=$(mismatch "$work/shot.png" "$work/cursor.png" "$CURSOR_X" "$(menu_row "$item")")
        if [ "$item" -eq "$1" ]; then
            [ "$miss" -le $((cursor_pixels / 50)) ] || return 1
        else
            [ "$miss" -ge $((cursor_pixels / 2)) ] || return 1
        fi
    done
}

# The play screen: no menu, grass where the menu was, and the score line in its band.
play_screen() {
    screenshot "$work/shot.png" || return 1
    [ "$(mismatch "$work/shot.png" "$work/menu.png" "$menu_x" 0)" -ge $((menu_pixels / 2)) ] || return 1
    awk -v share="$(green_share "$work/shot.png" 200x200+300+200)" 'BEGIN { exit !(share >= 0.8) }' || return 1
    [ "$(drop_shadowed_text "$work/shot.png")" -ge 100 ]
}

# wait_until SECONDS CONDITION ARGS...: polls the screen until the condition holds.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt $deadline ]; do
        game_running || fail "the game ended early"
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# press KEY CONDITION ARGS...: holds the key and waits for its effect. A key the game never saw (no
# tick ran while it was held, on a starved machine) is held again; one that acted twice fails the test.
press() {
    local key=$1 attempt
    shift
    for attempt in $(seq 1 $ATTEMPTS); do
        hold_key "$key"
        wait_until $((DEADLINE / ATTEMPTS)) "$@" && return 0
        echo "note: no effect of $key after attempt $attempt"
    done
    fail "$key: '$*' never held"
}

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

step="Enter on computer against computer"
press Return play_screen

step="Escape from the match"
press Escape menu_with_cursor_on 5

step="Enter on Quit"
for attempt in $(seq 1 $ATTEMPTS); do
    hold_key Return
    deadline=$((SECONDS + DEADLINE / ATTEMPTS))
    while game_running && [ $SECONDS -lt $deadline ]; do
        sleep 0.2
    done
    game_running || break
    menu_with_cursor_on 5 || fail "still running after Enter on Quit, and the menu is gone"
    echo "note: no effect of Return after attempt $attempt"
done
game_running && fail "still running after Enter on Quit"
wait "$GAME_PID"
status=$?
GAME_PID=
[ "$status" -eq 0 ] || fail "exit status $status, wanted 0"
echo "PASS"
