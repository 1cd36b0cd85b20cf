#!/usr/bin/env bash
# Online matches between two headless peers on 127.0.0.1: a whole match directly and one through a
# relay that delays, jitters, drops, duplicates and reorders (100 ms each way, 30 ms jitter, 5% loss,
# scaled with the 1 ms tick), a short one under a stream of garbage datagrams, short ones with and
# without instant replays, and a peer killed mid-match, which the other waits for during the grace of 20 s. The same scripts play the same match whatever the network: every checksum must agree.
set -euo pipefail
build=${1:?usage: online_netpeers.sh BUILD_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/netpeer.sh"
source "$here/lib/usage.sh"
peer=$build/kickabout-netpeer
relay=$build/netrelay
work=$(mktemp -d)
pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    for f in "$work"/*.err; do
        [ -s "$f" ] && { echo "--- $f" >&2; cat "$f" >&2; }
    done
    exit 1
}

host_script=$here/scripts/online-host.txt
guest_script=$here/scripts/online-guest.txt
whole=18060
tick_ms=1
# 100 ms and 30 ms on a 30 ms tick, scaled to the 1 ms tick.
relay_delay=3
relay_jitter=1

# What the next pair's host and guest are given besides.
host_options=()
guest_options=()

# start_pair NAME TICKS [relay options...]: a host, optionally a relay, and a guest, all in the background.
start_pair() {
    local name=$1 ticks=$2
    shift 2
    "$peer" --host --no-port-mapping --port 0 --ticks "$ticks" --tick-ms $tick_ms --script "$host_script" \
        ${host_options[@]+"${host_options[@]}"} \
        --replay-out "$work/$name-host.replay" >"$work/$name-host.out" 2>"$work/$name-host.err" &
    pids+=($!)
    eval "${name}_host=$!"
    local port
    port=$(wait_for_port "$work/$name-host.err" 10) || fail "$name: the host did not say its port"
    eval "${name}_port=$port"
    if [ $# -gt 0 ]; then
        "$relay" --listen 0 --to "$port" "$@" --idle-exit 20 >"$work/$name-relay.out" 2>"$work/$name-relay.err" &
        pids+=($!)
        eval "${name}_relay=$!"
        port=$(wait_for_port "$work/$name-relay.err" 10) || fail "$name: the relay did not say its port"
    fi
    "$peer" --join "127.0.0.1:$port" --ticks "$ticks" --tick-ms $tick_ms --script "$guest_script" \
        ${guest_options[@]+"${guest_options[@]}"} \
        --replay-out "$work/$name-guest.replay" >"$work/$name-guest.out" 2>"$work/$name-guest.err" &
    pids+=($!)
    eval "${name}_guest=$!"
}

# expect_same_match NAME TICKS: both ended well, at TICKS, with one checksum, without a desync.
expect_same_match() {
    local name=$1 ticks=$2 side
    for side in host guest; do
        local out=$work/$name-$side.out
        [ "$(summary_field "$out" ticks)" = "$ticks" ] || fail "$name: the $side did not play $ticks ticks"
        [ "$(summary_field "$out" desyncs)" = 0 ] || fail "$name: the $side went out of step"
        [ "$(summary_field "$out" max_rollback)" -le 8 ] || fail "$name: the $side rolled back more than 8 ticks"
    done
    [ "$(summary_field "$work/$name-host.out" checksum)" = "$(summary_field "$work/$name-guest.out" checksum)" ] \
        || fail "$name: host and guest end with different states"
    # The replay each side saved, played again alone, ends in the same state.
    for side in host guest; do
        "$peer" --replay-checksum "$work/$name-$side.replay" >"$work/$name-$side.check" \
            || fail "$name: the $side's replay cannot be played again"
        [ "$(summary_field "$work/$name-$side.check" ticks)" = "$ticks" ] || fail "$name: the $side's replay is short"
        [ "$(summary_field "$work/$name-$side.check" checksum)" = "$(summary_field "$work/$name-host.out" checksum)" ] \
            || fail "$name: the $side's replay plays another match"
    done
}

# expect_finished SECONDS TICKS NAME...: each pair's host and guest end within SECONDS, as expect_same_match says.
expect_finished() {
    local seconds=$1 ticks=$2 name side pid_var
    shift 2
    for name in "$@"; do
        for side in host guest; do
            pid_var=${name}_$side
            wait_pid_for "${!pid_var}" "$seconds" || fail "$name: the $side did not finish its match in time"
        done
        expect_same_match "$name" "$ticks"
    done
}

# Every case runs side by side with the others: most of their time is spent waiting, for the next tick
# or for the grace to run out.
start_pair direct $whole
start_pair relayed $whole --delay $relay_delay --jitter $relay_jitter --loss 5 --duplicate 2 --seed 11

# A peer killed mid-match: the other holds the match for the grace, says so and exits.
grace=20
start_pair killed $whole
# A guest with nobody to join says so within seconds.
"$peer" --join 127.0.0.1:9 --ticks 10 >"$work/nobody.out" 2>"$work/nobody.err" &
nobody=$!
pids+=($nobody)
sleep 2
kill -0 "$killed_guest" || fail "killed: the guest ended early"
{ kill -KILL "$killed_guest" && wait "$killed_guest"; } 2>/dev/null || true
killed_at=$(date +%s)
record_end "$killed_host" "$work/killed-host.ended"
pids+=($!)

expect_finished 120 $whole direct relayed
kill "$relayed_relay" && wait "$relayed_relay" || true
grep -q 'reordered=[1-9]' "$work/relayed-relay.out" || fail "the relay reordered nothing: $(cat "$work/relayed-relay.out")"
grep -q 'dropped=[1-9]' "$work/relayed-relay.out" || fail "the relay dropped nothing"
[ "$(summary_field "$work/relayed-host.out" rollbacks)" -gt 0 ] || fail "a delayed link needed no rollback"
checksum=$(summary_field "$work/direct-host.out" checksum)
[ "$(summary_field "$work/relayed-host.out" checksum)" = "$checksum" ] \
    || fail "the relayed match differs from the direct one though the scripts are the same"

# Garbage at the host's port from a stranger during a match changes nothing: the same match without it
# is played beside it.
short=3000
start_pair garbage $short
start_pair clean $short
garbage_bytes=0
for i in $(seq 1 200); do
    kill -0 "$garbage_guest" 2>/dev/null || break
    size=$((1 + RANDOM % 300))
    if ! head -c $size /dev/urandom 2>/dev/null >"/dev/udp/127.0.0.1/$garbage_port"; then
        # Refused only once the host has gone, at the end of its match.
        kill -0 "$garbage_host" 2>/dev/null && fail "garbage: a datagram could not be sent to the host"
        break
    fi
    garbage_bytes=$((garbage_bytes + size))
    sleep 0.01
done
[ $garbage_bytes -gt 0 ] || fail "garbage: the match ended before any was sent"
wait_pid_for "$garbage_host" 60 || fail "garbage: the host did not finish"
wait_pid_for "$garbage_guest" 60 || fail "garbage: the guest did not finish"
expect_same_match garbage $short
wait_pid_for "$clean_host" 60 || fail "clean: the host did not finish"
wait_pid_for "$clean_guest" 60 || fail "clean: the guest did not finish"
[ "$(summary_field "$work/garbage-host.out" checksum)" = "$(summary_field "$work/clean-host.out" checksum)" ] \
    || fail "garbage datagrams changed the match"
# The host counts every datagram it reads, and on 127.0.0.1 it reads all its guest sent: half the
# garbage over that shows the garbage arrived.
extra=$(($(summary_field "$work/garbage-host.out" received_bytes) - $(summary_field "$work/garbage-guest.out" sent_bytes)))
[ $extra -ge $((garbage_bytes / 2)) ] \
    || fail "garbage: the host read $extra bytes more than its guest sent; $garbage_bytes were sent"

# Instant replays: with both peers showing them, each confirmed goal holds both at the same tick while
# its replay plays, the guest's skip ends the host's, and the match is the one played without them.
scripts=("$host_script" "$guest_script")
host_script=$here/scripts/run-right.txt guest_script=$here/scripts/run-right.txt
start_pair without $short
host_options=(--instant-replays watch) guest_options=(--instant-replays skip)
start_pair replays $short
host_options=() guest_options=()
host_script=${scripts[0]} guest_script=${scripts[1]}
expect_finished 60 $short without replays
[ "$(summary_field "$work/replays-host.out" checksum)" = "$(summary_field "$work/without-host.out" checksum)" ] \
    || fail "replays: the match with instant replays differs from the one without"
held=$(grep -o "instant replay at tick [0-9]*" "$work/replays-host.err")
[ -n "$held" ] || fail "replays: no goal was held for its instant replay"
[ "$held" = "$(grep -o "instant replay at tick [0-9]*" "$work/replays-guest.err")" ] \
    || fail "replays: the two peers held at other ticks"
! grep -q "instant replay" "$work/without-host.err" || fail "without: a peer without replays held for one"

# The killed guest's host.
status=0
wait_pid_for "$killed_host" $((grace + 10)) || status=$?
[ $status -ne 124 ] || fail "killed: the host still runs long after its guest was killed"
held=$(($(recorded_end "$work/killed-host.ended") - killed_at))
[ $held -ge $((grace - 1)) ] || fail "killed: the host gave up $held s after its guest was killed, before the grace was over"
[ $held -le $((grace + 10)) ] || fail "killed: the host still ran $held s after its guest was killed"
grep -q "connection interrupted" "$work/killed-host.err" || fail "killed: the host did not say the connection stopped"
[ $status -eq 1 ] || fail "killed: the host exited $status, not 1"
grep -q "connection to the other player was lost" "$work/killed-host.err" || fail "killed: the host did not say why"

# The guest with nobody to join.
status=0
wait_pid_for "$nobody" 10 || status=$?
[ $status -eq 1 ] || fail "joining nobody exited $status"
grep -q "nothing answered" "$work/nobody.err" || fail "joining nobody did not say why: $(cat "$work/nobody.err")"

# Bad options: exit status 2 and a reason.
for args in "--ticks 10" "--host --join 127.0.0.1:1 --ticks 10" "--host" "--host --ticks 0" \
    "--join 127.0.0.1:0 --ticks 5" "--host --ticks 5 --delay 11" "--host --ticks 5 --tick-ms 0" \
    "--host --ticks 5 --script $work/missing.txt" "--host --ticks 5 --bogus 1" \
    "--host --ticks 5 --instant-replays always"; do
    # shellcheck disable=SC2086
    expect_usage_error "$peer" "usage:" $args || exit 1
done
echo "online peers: whole matches direct and relayed agree ($checksum), garbage ignored, instant replays held alike and the match unchanged, a lost peer noticed"
