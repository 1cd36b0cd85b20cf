#!/usr/bin/env bash
# Invite codes as a player meets them, in two windows: with a meeting server set in the settings file,
# Online > Host shows a code, a second game's Join screen takes that code typed in small letters, and
# both windows play, saying how they connected and which side each plays; the guest leaves, and Enter on
# the host's notice plays again under the same code, which a headless peer joins. The games,
# mosquitto and coturn run in a network namespace of their own with loopback alone.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

for tool in mosquitto turnserver; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (tools/setup.sh installs it)"; exit 77; }
done
source "$here/lib/private_network.sh"
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
source "$here/lib/netpeer.sh"

work=$(mktemp -d)
artifacts="$build/e2e-artifacts/invite_window"
step="start-up"
servers=() host_pid= guest_pid= guest_xvfb= peer_pid=
cleanup() {
    local pid
    [ -n "$peer_pid" ] && kill "$peer_pid" 2>/dev/null && wait "$peer_pid" 2>/dev/null
    for pid in $host_pid $guest_pid; do
        GAME_PID=$pid stop_game
    done
    for pid in "${servers[@]}"; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    [ -n "$guest_xvfb" ] && kill "$guest_xvfb" 2>/dev/null && wait "$guest_xvfb" 2>/dev/null
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# The namespace is the test's own: the usual ports are free in it.
printf 'listener 1883 127.0.0.1\nallow_anonymous true\npersistence false\n' >"$work/mosquitto.conf"
mosquitto -c "$work/mosquitto.conf" >"$work/mosquitto.log" 2>&1 &
servers+=($!)
turnserver --listening-ip=127.0.0.1 --listening-port=3478 --no-tls --no-dtls --no-cli --userdb="$work/turn.db" \
    --pidfile="$work/turn.pid" --log-file=stdout >"$work/turnserver.log" 2>&1 &
servers+=($!)
deadline=$((SECONDS + 10))
until [ -n "$(ss -Hltn 'sport = :1883')" ] && udp_listening 3478; do
    [ $SECONDS -lt $deadline ] || fail "mosquitto or coturn did not start"
    sleep 0.05
done

# up_to ENTRY FROM: Up from the menu's entry FROM to ENTRY, the cursor seen on each row on the way.
up_to() {
    local entry
    for entry in $(seq $(($2 - 1)) -1 "$1"); do
        press Up menu_with_cursor_on "$entry"
    done
}

# log_has TEXT: the game's standard output or error holds TEXT.
log_has() {
    grep -qF "$1" "$GAME_LOG"
}

# settings_in FOLDER: a settings file that names the meeting and STUN servers.
settings_in() {
    mkdir -p "$1/kickabout"
    printf '[online]\nmeeting = 127.0.0.1\nstun = 127.0.0.1\n' >"$1/kickabout/settings.cfg"
}

step="Online: host with a code"
prepare_screens "$root" "$work"
start_xvfb || fail "no display for the host"
settings_in "$work/host/config"
mkdir -p "$work/host"
XDG_CONFIG_HOME=$work/host/config XDG_DATA_HOME=$work/host/data start_game "$build/kickabout" "$root" "$work/host/game.log"
host_pid=$GAME_PID
wait_for_window "$DEADLINE" || fail "no window for the host"
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu for the host"
press Escape menu_with_cursor_on "$MENU_QUIT"
up_to $((MENU_QUIT - 3)) "$MENU_QUIT"
mark=$(events_so_far)
press Return event_after "$mark" "screen online"
mark=$(events_so_far)
see_key Return
wait_until "$DEADLINE" grep -q '^online invite code ' "$GAME_EVENTS" || fail "the host showed no invite code"
code=$(sed -n 's/^online invite code //p' "$GAME_EVENTS")
screenshot "$work/shot.png"
cp "$work/shot.png" "$work/host-code.png"

step="Online: join by typing the code"
host_side=("$DISPLAY" "$GAME_PID" "$GAME_WINDOW" "$GAME_LOG" "$GAME_EVENTS")
host_xvfb=$XVFB_PID
start_xvfb || fail "no display for the guest"
guest_xvfb=$XVFB_PID XVFB_PID=$host_xvfb
settings_in "$work/guest/config"
XDG_CONFIG_HOME=$work/guest/config XDG_DATA_HOME=$work/guest/data start_game "$build/kickabout" "$root" "$work/guest/game.log"
guest_pid=$GAME_PID
wait_for_window "$DEADLINE" || fail "no window for the guest"
guest_window=$GAME_WINDOW guest_display=$DISPLAY
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu for the guest"
press Escape menu_with_cursor_on "$MENU_QUIT"
up_to $((MENU_QUIT - 3)) "$MENU_QUIT"
mark=$(events_so_far)
press Return event_after "$mark" "screen online"
see_key Down
mark=$(events_so_far)
press Return event_after "$mark" "screen join"
# As a friend reads it over the phone: small letters, the dash typed too.
for ((at = 0; at < ${#code}; ++at)); do
    character=${code:at:1}
    [ "$character" = - ] && character=minus
    see_key "${character,,}"
done
mark=$(events_so_far)
see_key Return

step="Online: both play, saying how"
wait_until "$DEADLINE" event_after "$mark" "screen online match" || fail "the guest's match never started"
wait_until "$DEADLINE" event_after "$mark" "online path Connected: punched through" || fail "the guest did not say the path"
grep -q "You play blue" "$GAME_LOG" || fail "the guest was not told its side"
screenshot "$work/shot.png"
cp "$work/shot.png" "$work/guest-playing.png"
guest_events=$GAME_EVENTS
DISPLAY=${host_side[0]} GAME_PID=${host_side[1]} GAME_WINDOW=${host_side[2]} GAME_LOG=${host_side[3]} GAME_EVENTS=${host_side[4]}
wait_until "$DEADLINE" event_after 0 "online path Connected: punched through" || fail "the host did not say the path"
grep -q "You play red" "$GAME_LOG" || fail "the host was not told its side"
# The first Escape asks, the second leaves.
for press in ask leave; do
    DISPLAY=$guest_display GAME_PID=$guest_pid GAME_WINDOW=$guest_window GAME_EVENTS=$guest_events see_key Escape
done
wait_until "$DEADLINE" log_has "The other player left the match" || fail "the host was never told that the guest left"

step="Online: play again under the same code"
mark=$(events_so_far)
see_key Return
wait_until "$DEADLINE" event_after "$mark" "online invite code $code" || fail "playing again, the host did not show $code again"
"$build/kickabout-netpeer" --join "$code" --meeting 127.0.0.1 --stun 127.0.0.1 --ticks 100000 >"$work/peer.log" 2>&1 &
peer_pid=$!
wait_until "$DEADLINE" event_after "$mark" "screen online match" || fail "the second match never started: $(cat "$work/peer.log")"
kill -TERM "$peer_pid"
wait_pid_for "$peer_pid" "$DEADLINE"
peer_pid=
grep -q "^connected: " "$work/peer.log" || fail "the peer never connected: $(cat "$work/peer.log")"
if [ -n "${KICKABOUT_KEEP_SHOTS:-}" ]; then
    cp "$work"/host-code.png "$work"/guest-playing.png "$KICKABOUT_KEEP_SHOTS/"
fi
echo "invite window: the host showed $code, the guest typed it in small letters, both played punched through; played again under it"
