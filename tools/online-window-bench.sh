#!/usr/bin/env bash
# Online play as players get it: two games in windows on private Xvfb displays, the guest joining the host
# through netrelay (ONE_WAY_MS each way, a tenth of that jitter, 5% loss), both players' arrow keys
# changed 3 to 4 times a second by xdotool for SECONDS seconds of match; then the guest leaves with
# Escape and each game's event log gives its summary line (the figures kickabout-netpeer prints).
# usage: tools/online-window-bench.sh [SECONDS] [BUILD_DIR] [ONE_WAY_MS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
seconds=${1:-60}
build=$(cd "${2:-$root/build}" && pwd)
one_way=${3:-100}
source "$root/tests/e2e/lib/xvfb.sh"
source "$root/tests/e2e/lib/netpeer.sh"
for tool in Xvfb xdotool xdpyinfo; do
    command -v $tool >/dev/null || { echo "online-window-bench: $tool is missing (tools/setup.sh installs it)" >&2; exit 1; }
done
work=$(mktemp -d)
pids=()
games=()
# The games hold SIGTERM back while their window is up: they are stopped with SIGKILL, the rest with SIGTERM.
cleanup() {
    local pid
    for pid in "${games[@]}"; do
        kill -KILL "$pid" 2>/dev/null || true
    done
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "online-window-bench: $*" >&2
    for f in "$work"/*.log "$work"/*.events; do
        [ -s "$f" ] && { echo "--- $f" >&2; tail -n 5 "$f" >&2; }
    done
    exit 1
}

# wait_line FILE PATTERN SECONDS: true once FILE has a line matching PATTERN.
wait_line() {
    local deadline=$((SECONDS + $3))
    until grep -q -- "$2" "$1" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# game SIDE ARGS...: starts the game on that side's display with its own event log.
game() {
    local side=$1 display
    shift
    display=${side}_display
    (cd "$root" && DISPLAY=${!display} PATH=/nonexistent KICKABOUT_EVENT_LOG="$work/$side.events" \
        exec "$build/kickabout" "$@") >"$work/$side.log" 2>&1 &
    games+=($!)
}

# keys SIDE XDOTOOL_COMMANDS...: xdotool's keydown and keyup commands, chained, on that side's window.
keys() {
    local side=$1 display window
    shift
    display=${side}_display window=${side}_window
    DISPLAY=${!display} xdotool windowfocus "${!window}" "$@" >/dev/null 2>&1 || true
}

# fingers SIDE SEED: a new set of arrow keys (and now and then the shot) every 250 to 330 ms until the time is up.
fingers() {
    local side=$1 held=() next end=$((SECONDS + seconds))
    RANDOM=$2
    while [ $SECONDS -lt $end ]; do
        next=()
        [ $((RANDOM % 10)) -lt 6 ] && next+=($([ $((RANDOM % 2)) -eq 0 ] && echo Up || echo Down))
        [ $((RANDOM % 10)) -lt 8 ] && next+=($([ $((RANDOM % 2)) -eq 0 ] && echo Left || echo Right))
        [ $((RANDOM % 100)) -lt 15 ] && next+=(x)
        # One xdotool run lets go of the old keys and presses the new ones, within the same tick.
        change=()
        [ ${#held[@]} -gt 0 ] && change+=(keyup --delay 0 "${held[@]}")
        [ ${#next[@]} -gt 0 ] && change+=(keydown --delay 0 "${next[@]}")
        [ ${#change[@]} -gt 0 ] && keys "$side" "${change[@]}"
        held=("${next[@]}")
        sleep 0.$((250 + RANDOM % 80))
    done
    [ ${#held[@]} -gt 0 ] && keys "$side" keyup "${held[@]}"
    return 0
}

start_xvfb || fail "no display for the host"
host_display=$DISPLAY
pids+=($XVFB_PID)
start_xvfb || fail "no display for the guest"
guest_display=$DISPLAY
pids+=($XVFB_PID)

port=$(free_udp_port) || fail "no free UDP port"
game host --host --no-port-mapping --port "$port"
deadline=$((SECONDS + 30))
until udp_listening "$port"; do
    [ $SECONDS -lt $deadline ] || fail "the host did not listen on UDP port $port"
    sleep 0.1
done
"$build/netrelay" --listen 0 --to "$port" --delay "$one_way" --jitter $((one_way / 10)) --loss 5 --seed "$one_way" \
    --idle-exit 10 >"$work/relay.out" 2>"$work/relay.err" &
pids+=($!)
relay_port=$(wait_for_port "$work/relay.err" 10) || fail "the relay did not say its port"
game guest --join "127.0.0.1:$relay_port"
for side in host guest; do
    wait_line "$work/$side.events" "^screen online match" 30 || fail "the $side's match did not start"
    display=${side}_display
    eval "${side}_window=\$(DISPLAY=${!display} xdotool search --name '^Kickabout\$' | head -n 1)"
done

fingers host 1 &
host_fingers=$!
fingers guest 2 &
guest_fingers=$!
wait "$host_fingers" "$guest_fingers"
keys guest keydown Escape
sleep 0.2
keys guest keyup Escape
for side in host guest; do
    wait_line "$work/$side.events" "^online summary" 15 || fail "the $side gave no summary"
done

echo "window games through netrelay: ${one_way} ms each way, jitter $((one_way / 10)) ms, 5% loss, ${seconds} s of keys"
for side in host guest; do
    line=$(grep "^online summary" "$work/$side.events" | tail -n 1)
    ticks=$(echo "$line" | sed 's/.* ticks=\([0-9]*\).*/\1/')
    rollbacks=$(echo "$line" | sed 's/.* rollbacks=\([0-9]*\).*/\1/')
    echo "$side: ${line#online summary } rollbacks_per_s=$(awk -v r="$rollbacks" -v t="$ticks" 'BEGIN { printf "%.2f", r / (t * 0.030) }')"
done
