#!/usr/bin/env bash
# Two real games online, each in a window on its own Xvfb display: the host waits showing its port, the
# guest joins, both players hold their keys toward the same goal until one is scored (both windows hear
# the same goals), both tell the goal and play its instant replay, a key on the guest skips it on both
# and play goes on, the guest leaves with Escape, the host says so, and both quit through the menu with 0.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/netpeer.sh"

game=$build/kickabout
# Generous: the machine may be busy, and a sanitizer build runs several times slower.
GOAL_SECONDS=${KICKABOUT_E2E_GOAL_SECONDS:-240}
work=$(mktemp -d)
artifacts="$build/e2e-artifacts/online_game"
step="start-up"
host_pid= guest_pid= host_xvfb= guest_xvfb=

cleanup() {
    local pid
    for pid in $host_pid $guest_pid $host_xvfb $guest_xvfb; do
        kill "$pid" 2>/dev/null && wait "$pid" 2>/dev/null
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL ($step): $*"
    mkdir -p "$artifacts"
    for side in host guest; do
        [ -f "$work/$side.png" ] && cp "$work/$side.png" "$artifacts/$side.png"
        [ -f "$work/$side.log" ] && cp "$work/$side.log" "$artifacts/$side.log" && echo "--- $side" && tail -n 20 "$work/$side.log"
    done
    exit 1
}

start_xvfb || fail "no display for the host"
host_display=$DISPLAY host_xvfb=$XVFB_PID
start_xvfb || fail "no display for the guest"
guest_display=$DISPLAY guest_xvfb=$XVFB_PID

# on SIDE COMMAND...: runs an xdotool command on that side's display, at its window.
on() {
    local side=$1 display window
    shift
    display=${side}_display window=${side}_window
    DISPLAY=${!display} xdotool windowfocus "${!window}" >/dev/null 2>&1
    DISPLAY=${!display} xdotool "$@"
}

# window_of SIDE: waits for the game's window on that side's display.
window_of() {
    local display=${1}_display pid=${1}_pid id deadline=$((SECONDS + 60))
    while [ $SECONDS -lt $deadline ]; do
        kill -0 "${!pid}" 2>/dev/null || return 1
        id=$(DISPLAY=${!display} xdotool search --name '^Kickabout$' 2>/dev/null | head -n 1)
        [ -n "$id" ] && { eval "${1}_window=$id"; return 0; }
        sleep 0.2
    done
    return 1
}

# wait_log SIDE SECONDS PATTERN: waits for a line matching PATTERN in that side's log.
wait_log() {
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ]; do
        grep -q -- "$3" "$work/$1.log" && return 0
        sleep 0.2
    done
    return 1
}

# Seconds to wait for a game to show a step.
DEADLINE=${KICKABOUT_E2E_DEADLINE:-90}

# logged_after SIDE MARK PATTERN: that side's event log has a line matching PATTERN after its first MARK lines.
logged_after() {
    tail -n +$(($2 + 1)) "$work/$1.events" 2>/dev/null | grep -qx -- "$3"
}

events_of() {
    wc -l <"$work/$1.events"
}

# wait_logged SIDE MARK PATTERN: waits for such a line; fails when it does not come.
wait_logged() {
    local deadline=$((SECONDS + DEADLINE))
    until logged_after "$@"; do
        [ $SECONDS -lt $deadline ] || fail "the $1 never logged '$3'"
        sleep 0.05
    done
}

# tap SIDE KEY: a real press: the key is down until that side's game says it saw it go down, then up.
tap() {
    local mark
    mark=$(events_of "$1")
    on "$1" keydown "$2"
    wait_logged "$1" "$mark" "key $2"
    on "$1" keyup "$2"
}

# back_to_menu SIDE: Escape dismisses the notice after the match; the menu's first tick says its screen.
back_to_menu() {
    local mark
    mark=$(events_of "$1")
    tap "$1" Escape
    wait_logged "$1" "$mark" 'screen -\{0,1\}[0-9]*'
}

step="host"
# A port that nothing listens on; the host is ready once it listens there. Another program taking the
# port in between makes the host say so, and another port is tried, with a note.
for attempt in 1 2 3; do
    port=$(free_udp_port) || fail "no free UDP port"
    : >"$work/host.events"
    (cd "$root" && DISPLAY=$host_display PATH=/nonexistent KICKABOUT_EVENT_LOG="$work/host.events" \
        exec "$game" --host --no-port-mapping --port $port) >"$work/host.log" 2>&1 &
    host_pid=$!
    window_of host || fail "the host's window did not open"
    deadline=$((SECONDS + 30))
    until udp_listening "$port" || grep -q "cannot listen" "$work/host.log"; do
        [ $SECONDS -lt $deadline ] || fail "the host neither listened on UDP port $port nor said why"
        sleep 0.1
    done
    grep -q "cannot listen" "$work/host.log" || break
    echo "note: UDP port $port was taken before the host could listen on it"
    kill "$host_pid"; wait "$host_pid" 2>/dev/null
done
udp_listening "$port" || fail "the host could not listen on a free port"
DISPLAY=$host_display import -window "$host_window" "$work/host.png" 2>/dev/null

step="guest"
: >"$work/guest.events"
(cd "$root" && DISPLAY=$guest_display PATH=/nonexistent KICKABOUT_EVENT_LOG="$work/guest.events" \
    exec "$game" --join 127.0.0.1:$port) >"$work/guest.log" 2>&1 &
guest_pid=$!
window_of guest || fail "the guest's window did not open"

step="goal"
# Red attacks to the right; the guest's own keys steer blue, and blue running right with the shot
# held sends the ball toward blue's own goal: one goal comes soon either way.
sleep 1
on host keydown Right x
on guest keydown Right x
wait_log host $GOAL_SECONDS "goal at tick" || fail "no goal within $GOAL_SECONDS seconds"
on host keyup Right x
on guest keyup Right x

step="instant replay"
# Once confirmed, the goal is told on both sides; when its banner is over both hold the match and play
# its instant replay, marked REPLAY, and a key on one side ends it on both, which then play on.
for side in host guest; do
    wait_logged $side 0 'goal \(red\|blue\)'
    wait_logged $side 0 "instant replay"
done
DISPLAY=$host_display import -window "$host_window" "$work/replay.png" 2>/dev/null
gold=$(convert "$work/replay.png" -crop 160x30+12+20 +repage -fx '(r > 0.9 && g > 0.75 && b < 0.5) ? 1 : 0' \
    -format '%[fx:int(mean*w*h)]' info:)
[ "${gold:-0}" -ge 300 ] || fail "the host's instant replay is not marked REPLAY"
host_mark=$(events_of host)
guest_mark=$(events_of guest)
tap guest space
for side in host guest; do
    mark=${side}_mark
    wait_logged $side "${!mark}" "instant replay skipped"
    wait_logged $side "${!mark}" "screen online match"
done

step="play on"
# P pauses nothing online: once the host has seen it, its window keeps changing.
tap host p
DISPLAY=$host_display import -window "$host_window" "$work/after-p-1.png" 2>/dev/null
sleep 1
DISPLAY=$host_display import -window "$host_window" "$work/after-p-2.png" 2>/dev/null
changed=$(compare -metric AE "$work/after-p-1.png" "$work/after-p-2.png" null: 2>&1 | awk '{ print int($1) }')
[ "${changed:-0}" -gt 0 ] || fail "the host's match stood still after P"
wait_log guest 10 "goal at tick" || fail "the guest heard no goal"
DISPLAY=$guest_display import -window "$guest_window" "$work/guest.png" 2>/dev/null
sleep 1
kill -0 "$host_pid" && kill -0 "$guest_pid" || fail "a game ended during the match"

step="leave"
# The first Escape asks; the second leaves.
mark=$(events_of guest)
tap guest Escape
wait_logged guest "$mark" "online asks to leave"
tap guest Escape
wait_log host 10 "The other player left the match" || fail "the host did not say that the guest left"
host_score=$(grep "online match over" "$work/host.log" | sed 's/.*: red/red/')
last_goal=$(grep "goal at tick" "$work/guest.log" | tail -n 1 | sed 's/.*: red/red/')
[ "$host_score" = "$last_goal" ] || fail "the host ended at '$host_score', the guest's last goal was '$last_goal'"
case "$host_score" in
    "red 0, blue 0" | "") fail "no goal in the final score '$host_score'" ;;
esac

step="quit"
# Each is back at the menu once Escape has dismissed the notice; Escape there highlights Quit.
back_to_menu host
tap host Escape
back_to_menu guest
tap guest Escape
tap host Return
tap guest Return
wait_pid_for "$host_pid" 10; host_status=$?
wait_pid_for "$guest_pid" 10; guest_status=$?
host_pid= guest_pid=
[ $host_status -eq 0 ] || fail "the host exited $host_status"
[ $guest_status -eq 0 ] || fail "the guest exited $guest_status"
echo "online game: a goal ($host_score) seen by both windows, its instant replay skipped on both by the guest's key, the guest's leaving told to the host"
