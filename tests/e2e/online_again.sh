#!/usr/bin/env bash
# Playing again online: the game hosts in a window, a headless peer joins and plays a short match, then
# leaves as a player would (it is stopped); Enter on the host's notice waits again on the same port, a second peer joins there and plays.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
source "$here/lib/netpeer.sh"

work=$(mktemp -d)
artifacts="$build/e2e-artifacts/online_again"
step="start-up"
peer_pid=

cleanup() {
    [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null && wait "$peer_pid" 2>/dev/null
    stop_game
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

log_has() {
    grep -qF -- "$1" "$GAME_LOG"
}

# Lines of the host's log that hold TEXT.
log_count() {
    grep -cF -- "$1" "$GAME_LOG"
}

# told_left N: the host has said N times that the other player left.
told_left() {
    [ "$(log_count "The other player left the match")" -ge "$1" ]
}

# back_on_menu MARK: the menu's first tick after the event log's first MARK lines says its screen.
back_on_menu() {
    tail -n +$(($1 + 1)) "$GAME_EVENTS" | grep -qx 'screen -\{0,1\}[0-9]*'
}

# peer_playing N: the peer of match N has begun to play.
peer_playing() {
    grep -q "playing after" "$work/peer$1.log"
}

# play_peer N: a peer joins the host's port, plays and is stopped, which leaves the match as a player
# does; the host says it left.
play_peer() {
    local mark
    mark=$(events_so_far)
    "$build/kickabout-netpeer" --join "127.0.0.1:$port" --ticks 100000 >"$work/peer$1.log" 2>&1 &
    peer_pid=$!
    wait_until "$DEADLINE" event_after "$mark" "screen online match" || fail "the host's match $1 never started"
    wait_until "$DEADLINE" peer_playing "$1" || fail "the peer of match $1 never played"
    kill -TERM "$peer_pid"
    wait_pid_for "$peer_pid" "$DEADLINE"
    local status=$?
    peer_pid=
    # Stopped before its last tick, the peer says how far it played and ends with the match's error status.
    [ $status -eq 1 ] && grep -q "^ticks=" "$work/peer$1.log" ||
        fail "the stopped peer of match $1 exited $status: $(tail -n 3 "$work/peer$1.log")"
    wait_until "$DEADLINE" told_left "$1" ||
        fail "the host was not told that the peer of match $1 left: $(cat "$work/peer$1.log")"
}

prepare_screens "$root" "$work"
start_xvfb || fail "no display"
port=$(free_udp_port) || fail "no free UDP port"
start_game "$build/kickabout" "$root" "$work/host.log" --host --no-port-mapping --port "$port"
wait_for_window "$DEADLINE" || fail "no window"
wait_until "$DEADLINE" udp_listening "$port" || fail "the host never listened on UDP port $port"

step="first match"
play_peer 1

step="play again"
screenshot "$work/notice.png"
[ -n "${KICKABOUT_KEEP_SHOTS:-}" ] && cp "$work/notice.png" "$KICKABOUT_KEEP_SHOTS/online_again_notice.png"
mark=$(events_so_far)
see_key Return
wait_until "$DEADLINE" event_after "$mark" "screen online waiting" || fail "Enter on the notice did not wait again"
wait_until "$DEADLINE" udp_listening "$port" || fail "the host does not wait on UDP port $port again"
screenshot "$work/shot.png"
[ -n "${KICKABOUT_KEEP_SHOTS:-}" ] && cp "$work/shot.png" "$KICKABOUT_KEEP_SHOTS/online_again.png"

step="second match"
play_peer 2
[ "$(log_count "online match over")" -eq 2 ] || fail "the host did not end two matches: $(grep 'match over' "$GAME_LOG")"

step="quit"
# Escape dismisses the notice for the menu, where Escape and Enter quit with status 0.
mark=$(events_so_far)
see_key Escape
wait_until "$DEADLINE" back_on_menu "$mark" || fail "Escape on the notice did not go back to the menu"
quit_through_menu
echo "online again: two matches on UDP port $port, one host window, the second after Enter on the notice"
