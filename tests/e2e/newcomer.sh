#!/usr/bin/env bash
# A newcomer's way through the game's own screens, with no option on the command line: Options binds
# red's shoot to Q (the settings file says so, and Q then shoots in a match), a short match is saved
# with S, Replays lists it first and watches it to its verified end and back, and Online hosts in one
# window and joins from another by typing 127.0.0.1, the match played in both until the guest leaves.
# The games run in a network namespace of their own with loopback alone, as the Join screen asks the
# local network for games and a host asks the router for its port: nothing leaves the machine.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)

source "$here/lib/private_network.sh"
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
source "$here/lib/netpeer.sh"

work=$(mktemp -d)
artifacts="$build/e2e-artifacts/newcomer"
step="start-up"
export HOME=$work/home XDG_CONFIG_HOME=$work/home/config XDG_DATA_HOME=$work/home/data
settings=$XDG_CONFIG_HOME/kickabout/settings.cfg
replays=$XDG_DATA_HOME/kickabout/replays
host_pid= guest_xvfb= guest_pid=

cleanup() {
    local status=$? pid
    if [ $status -ne 0 ]; then
        mkdir -p "$artifacts"
        cp "$work"/host.log* "$work"/guest/game.log* "$artifacts/" 2>/dev/null
    fi
    for pid in $host_pid $guest_pid; do
        GAME_PID=$pid stop_game
    done
    [ -n "$guest_xvfb" ] && kill "$guest_xvfb" 2>/dev/null && wait "$guest_xvfb" 2>/dev/null
    stop_xvfb
    rm -rf "$work"
}
trap cleanup EXIT

# seen LINE: the game's event log has LINE after the mark taken before the last key.
seen_since_mark() {
    event_after "$mark" "$1"
}

# choose KEY LINE: presses KEY and waits for LINE in the event log after it.
choose() {
    mark=$(events_so_far)
    press "$1" seen_since_mark "$2"
}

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

# red_shoot_bound_to KEY: the settings file has KEY last among red's shoot keys, added to the others.
red_shoot_bound_to() {
    awk -v key="$1" '/^\[/ { section = $0 } section == "[red]" && $1 == "shoot" { found = ($NF == key && NF > 3) }
        END { exit !found }' "$settings" 2>/dev/null
}

mkdir -p "$HOME" "$replays"
# A replay saved a day ago, so that the match saved below must be listed before it.
cp "$root/tests/fixtures/both-humans-and-mouse-1.0.kickabout-replay" "$replays/older.kickabout-replay"
touch -d '1 day ago' "$replays/older.kickabout-replay"

start_xvfb || fail "no display"
prepare_screens "$root" "$work"
start_game "$build/kickabout" "$root" "$work/host.log"
wait_for_window "$DEADLINE" || fail "no game window"
host_pid=$GAME_PID
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu"
[ ! -e "$settings" ] || fail "a settings file was written before any change"

step="Options: red's shoot on Q"
press Escape menu_with_cursor_on "$MENU_QUIT"
press Up menu_with_cursor_on $((MENU_QUIT - 1))
choose Return "screen options"
# The rows start with red's up, down, left, right, pass, then shoot.
for row in 1 2 3 4 5; do
    see_key Down
done
see_key Return
see_key q
wait_until "$DEADLINE" red_shoot_bound_to Q || fail "the settings file does not bind red's shoot to Q: $(cat "$settings" 2>&1)"
choose Escape "screen $(header_constant kQuitMenuItem match/Game.h)"

step="a short match, saved"
wait_until "$DEADLINE" menu_with_cursor_on $((MENU_QUIT - 1)) || fail "not back on the menu at Options"
up_to 1 $((MENU_QUIT - 1))
choose Return "screen before match"
# Before the match: Left twice on its first row, Length, makes this one match three minutes long.
see_key Left
see_key Left
choose Return "screen 0"
# Q held until the game has seen it go down: a tick of the match read it held, red's shoot, recorded.
see_key q
press Escape menu_with_cursor_on "$MENU_QUIT"
press s log_has "Match saved to $replays/"
saved=$(find "$replays" -name '*.kickabout-replay' ! -name older.kickabout-replay)
[ "$(echo "$saved" | grep -c .)" -eq 1 ] || fail "not one new replay: $saved"
"$build/match-trace" --replay "$saved" --script >"$work/script.txt" || fail "no SCRIPT for the saved match"
awk '$1 !~ /^#/ { for (i = 3; i <= NF; ++i) if ($i == "X") found = 1 } END { exit !found }' "$work/script.txt" \
    || fail "Q did not shoot for red: $(grep -v '^#' "$work/script.txt" | head -n 5)"
ticks=$("$build/match-trace" --replay "$saved" | wc -l)
first_clock=$("$build/match-trace" --replay "$saved" | awk 'NR == 1 { print $3 }')
[ "$first_clock" = 5999 ] || fail "the saved match's clock starts at $first_clock, not a three-minute match's 5999"
grep -qE "^length *= *3$" "$settings" && fail "the length chosen before the match was written to the settings file"

step="Replays: the new match first, watched to its end"
up_to $((MENU_QUIT - 2)) "$MENU_QUIT"
choose Return "screen replays"
choose Return "watch $saved"
wait_until "$DEADLINE" log_has "replay verified: $ticks play ticks" || fail "the replay did not end verified after $ticks ticks"
choose Escape "screen replays"
choose Escape "screen $(header_constant kQuitMenuItem match/Game.h)"

step="Online: host"
port=30305
udp_listening $port && fail "UDP port $port is taken in the test's own namespace"
up_to $((MENU_QUIT - 3)) $((MENU_QUIT - 2))
choose Return "screen online"
see_key Return
deadline=$((SECONDS + DEADLINE))
until udp_listening $port; do
    [ $SECONDS -lt $deadline ] || fail "the host from the menu never listened on UDP port $port"
    game_running || fail "the host ended"
    sleep 0.1
done

step="Online: join by typing the address"
host_side=("$DISPLAY" "$GAME_PID" "$GAME_WINDOW" "$GAME_LOG" "$GAME_EVENTS")
host_xvfb=$XVFB_PID
start_xvfb || fail "no display for the guest"
guest_xvfb=$XVFB_PID XVFB_PID=$host_xvfb
mkdir -p "$work/guest"
XDG_CONFIG_HOME=$work/guest/config XDG_DATA_HOME=$work/guest/data start_game "$build/kickabout" "$root" "$work/guest/game.log"
guest_pid=$GAME_PID
wait_for_window "$DEADLINE" || fail "no window for the guest"
guest_pid=$GAME_PID guest_window=$GAME_WINDOW guest_display=$DISPLAY
wait_until "$DEADLINE" menu_with_cursor_on 1 || fail "no menu for the guest"
press Escape menu_with_cursor_on "$MENU_QUIT"
up_to $((MENU_QUIT - 3)) "$MENU_QUIT"
choose Return "screen online"
see_key Down
choose Return "screen join"
for key in 1 2 7 period 0 period 0 period 1; do
    see_key $key
done
mark=$(events_so_far)
see_key Return

step="Online: the match in play on both"
wait_until "$DEADLINE" event_after "$mark" "screen online match" || fail "the guest's match never started"
guest_events=$GAME_EVENTS
guest_log=$GAME_LOG
DISPLAY=${host_side[0]} GAME_PID=${host_side[1]} GAME_WINDOW=${host_side[2]} GAME_LOG=${host_side[3]} GAME_EVENTS=${host_side[4]}
wait_until "$DEADLINE" event_after 0 "screen online match" || fail "the host's match never started"
# The guest leaves: the host is told, and its match ends past the kickoff.
# The first Escape asks, the second leaves.
for press in ask leave; do
    DISPLAY=$guest_display GAME_PID=$guest_pid GAME_WINDOW=$guest_window GAME_LOG=$guest_log GAME_EVENTS=$guest_events \
        see_key Escape
done
wait_until "$DEADLINE" log_has "The other player left the match" || fail "the host was never told that the guest left"
over_at=$(sed -n 's/^kickabout: online match over at tick \([0-9]*\):.*/\1/p' "$GAME_LOG")
[ "${over_at:-0}" -gt 0 ] || fail "the host's match was never played: '$over_at'"
echo "newcomer: Options, a saved match watched from Replays, and an online match of $over_at ticks, all from the menu"
