#!/usr/bin/env bash
# Online benchmark: two headless peers on 127.0.0.1 play a match through netrelay at each one-way delay
# given, with 5% loss, in real time (30 ms ticks), side by side, steered by busy random scripts (a new
# key set every 4 to 15 ticks, as a person's fingers change). Prints one line per delay with what the
# host and guest summaries say, per second of match.
# usage: tools/online-bench.sh [TICKS] [BUILD_DIR] [INPUT_DELAY] [ONE_WAY_MS...]
set -euo pipefail
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
ticks=${1:-18060}
build=$(cd "${2:-$root/build}" && pwd)
input_delay=${3:-2}
shift $(($# < 3 ? $# : 3))
delays=("$@")
[ ${#delays[@]} -gt 0 ] || delays=(0 50 100 150)
source "$root/tests/e2e/lib/netpeer.sh"
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$work"' EXIT

# busy_script SEED: keys for every tick of the match, changing every 4 to 15 ticks.
busy_script() {
    awk -v seed="$1" -v ticks="$ticks" 'BEGIN {
        srand(seed); split("UP DOWN LEFT RIGHT Z X C", names, " ")
        for (t = 1; t <= ticks; t = end + 1) {
            end = t + 3 + int(rand() * 12); keys = ""
            if (rand() < 0.6) keys = keys " " (rand() < 0.5 ? "UP" : "DOWN")
            if (rand() < 0.8) keys = keys " " (rand() < 0.5 ? "LEFT" : "RIGHT")
            if (rand() < 0.15) keys = keys " " names[5 + int(rand() * 3)]
            if (keys != "") print t, end, keys
        }
    }'
}
busy_script 1 >"$work/host.txt"
busy_script 2 >"$work/guest.txt"

for ms in "${delays[@]}"; do
    "$build/kickabout-netpeer" --host --no-port-mapping --port 0 --ticks "$ticks" --delay "$input_delay" --script "$work/host.txt" \
        >"$work/$ms-host.out" 2>"$work/$ms-host.err" &
    pids+=($!)
    port=$(wait_for_port "$work/$ms-host.err" 10)
    "$build/netrelay" --listen 0 --to "$port" --delay "$ms" --jitter $((ms / 10)) --loss 5 --seed "$ms" \
        --idle-exit 10 >"$work/$ms-relay.out" 2>"$work/$ms-relay.err" &
    pids+=($!)
    relay_port=$(wait_for_port "$work/$ms-relay.err" 10)
    "$build/kickabout-netpeer" --join "127.0.0.1:$relay_port" --ticks "$ticks" --delay "$input_delay" \
        --script "$work/guest.txt" >"$work/$ms-guest.out" 2>"$work/$ms-guest.err" &
    pids+=($!)
done
wait "${pids[@]}" 2>/dev/null || true

seconds=$(awk -v t="$ticks" 'BEGIN { printf "%.1f", t * 0.030 }')
echo "ticks=$ticks (${seconds} s) input_delay=$input_delay loss=5% jitter=delay/10"
printf '%-8s %-6s %9s %10s %13s %8s %8s %12s %12s %s\n' one_way side rollbacks rollback/s max_rollback stalled desyncs sent_B/s recv_B/s checksum
for ms in "${delays[@]}"; do
    for side in host guest; do
        f=$work/$ms-$side.out
        [ -s "$f" ] || { echo "$ms ms: the $side printed no summary: $(cat "$work/$ms-$side.err")"; continue; }
        printf '%-8s %-6s %9s %10s %13s %8s %8s %12s %12s %s\n' "${ms}ms" $side "$(summary_field "$f" rollbacks)" \
            "$(awk -v r="$(summary_field "$f" rollbacks)" -v s="$seconds" 'BEGIN { printf "%.2f", r / s }')" \
            "$(summary_field "$f" max_rollback)" "$(summary_field "$f" stalled_ticks)" "$(summary_field "$f" desyncs)" \
            "$(awk -v b="$(summary_field "$f" sent_bytes)" -v s="$seconds" 'BEGIN { printf "%.0f", b / s }')" \
            "$(awk -v b="$(summary_field "$f" received_bytes)" -v s="$seconds" 'BEGIN { printf "%.0f", b / s }')" \
            "$(summary_field "$f" checksum)"
    done
done
