#!/usr/bin/env bash
# Online matches on a busy machine: the relayed whole match of the end-to-end tests (1 ms ticks, 3 ms
# each way, 1 ms jitter, 5% loss, 2% duplicates), beside a direct one as there, played RUNS times in a
# row while a compiler keeps every core busy: COMPILERS endless loops (one per core unless told) of
# `c++ -O2` building a file that includes the whole standard library. Prints one line per run (how each side of the relayed
# match ended, in how many seconds, and what they said) and a count.
# usage: tools/online-under-load.sh [RUNS] [BUILD_DIR] [PEER_BINARY] [COMPILERS]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
runs=${1:-10}
build=$(cd "${2:-$root/build}" && pwd)
peer=${3:-$build/kickabout-netpeer}
compilers=${4:-$(nproc)}
source "$root/tests/e2e/lib/netpeer.sh"
work=$(mktemp -d)
pids=()
load_pids=()
cleanup() {
    local pid
    for pid in "${pids[@]}" "${load_pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

printf '#include <bits/stdc++.h>\nint main() { return 0; }\n' >"$work/load.cpp"
for _ in $(seq 1 "$compilers"); do
    (while :; do c++ -O2 -std=c++17 -o /dev/null "$work/load.cpp" 2>/dev/null || true; done) &
    load_pids+=($!)
done

ticks=18060
scripts=$root/tests/e2e/scripts
passed=0
for run in $(seq 1 "$runs"); do
    pids=()
    "$peer" --host --no-port-mapping --port 0 --ticks $ticks --tick-ms 1 --script "$scripts/online-host.txt" \
        >"$work/host.out" 2>"$work/host.err" &
    host=$!
    pids+=($host)
    port=$(wait_for_port "$work/host.err" 10) || { echo "run $run: the host did not say its port"; continue; }
    "$build/netrelay" --listen 0 --to "$port" --delay 3 --jitter 1 --loss 5 --duplicate 2 --seed "$run" \
        --idle-exit 30 >"$work/relay.out" 2>"$work/relay.err" &
    pids+=($!)
    relay_port=$(wait_for_port "$work/relay.err" 10) || { echo "run $run: the relay did not say its port"; continue; }
    "$peer" --host --no-port-mapping --port 0 --ticks $ticks --tick-ms 1 --script "$scripts/online-host.txt" \
        >"$work/direct-host.out" 2>"$work/direct-host.err" &
    pids+=($!)
    direct_port=$(wait_for_port "$work/direct-host.err" 10) || { echo "run $run: the direct host is mute"; continue; }
    "$peer" --join "127.0.0.1:$direct_port" --ticks $ticks --tick-ms 1 --script "$scripts/online-guest.txt" \
        >"$work/direct-guest.out" 2>"$work/direct-guest.err" &
    pids+=($!)
    started=$SECONDS
    "$peer" --join "127.0.0.1:$relay_port" --ticks $ticks --tick-ms 1 --script "$scripts/online-guest.txt" \
        >"$work/guest.out" 2>"$work/guest.err" &
    guest=$!
    pids+=($guest)
    host_status=0
    guest_status=0
    wait_pid_for "$host" 180 || host_status=$?
    wait_pid_for "$guest" 180 || guest_status=$?
    kill "${pids[@]}" 2>/dev/null || true
    wait "${pids[@]}" 2>/dev/null || true
    same=no
    if [ -s "$work/host.out" ] && [ -s "$work/guest.out" ] &&
        [ "$(summary_field "$work/host.out" checksum)" = "$(summary_field "$work/guest.out" checksum)" ] &&
        [ "$(summary_field "$work/host.out" ticks)" = $ticks ]; then
        same=yes
    fi
    [ $host_status = 0 ] && [ $guest_status = 0 ] && [ $same = yes ] && passed=$((passed + 1))
    echo "run $run: host exit $host_status, guest exit $guest_status, same match $same, $((SECONDS - started)) s"
    grep -h -v '^kickabout-netpeer: held' "$work/host.err" "$work/guest.err" | grep -v 'listening on port' |
        sed 's/^/    /' || true
done
echo "$passed passed, $((runs - passed)) failed"
