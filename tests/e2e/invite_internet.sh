#!/usr/bin/env bash
# A small internet in network namespaces for invite codes: an "internet" router joins a server segment,
# where mosquitto (the meeting) and coturn (STUN and the relay) run, to the outside of several homes:
#   - two homes behind routers that masquerade: the guest punches through ("punched");
#   - a host behind carrier-grade NAT (two masquerading routers in a row), a guest behind a home
#     router: punched;
#   - a host on the public segment itself: "direct";
#   - two homes behind routers that give every destination a new port: "relayed" by coturn;
#   - a wrong code, and a meeting server that is stopped or silent: each ends with one line, non-zero.
# Each match is a whole short one with equal checksums on both sides. Needs root (namespaces); without
# it prints SKIP and why, and exits 77. Everything it starts and makes is removed, also on failure.
set -euo pipefail
build=${1:?usage: invite_internet.sh BUILD_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/netpeer.sh"
skip() {
    echo "SKIP: $*"
    exit 77
}
[ "$(id -u)" = 0 ] || skip "network namespaces need root"
for tool in ip nft mosquitto turnserver; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/setup.sh installs it)"
done
peer=$build/kickabout-netpeer
work=$(mktemp -d)
tag=kinv$$
source "$here/lib/namespaces.sh"
in_ns() {
    local ns=$1
    shift
    ip netns exec "$tag-$ns" "$@"
}
make_ns() {
    local ns
    for ns in "$@"; do
        ip netns add "$tag-$ns" || skip "cannot make network namespaces here"
        namespaces+=("$tag-$ns")
        in_ns "$ns" ip link set lo up
    done
}
# link A IFA ADDRA B IFB ADDRB: a veth pair between namespaces A and B, each end with its /24 address.
link() {
    ip link add name "$2" netns "$tag-$1" type veth peer name "$5" netns "$tag-$4"
    in_ns "$1" ip addr add "$3/24" dev "$2"
    in_ns "$4" ip addr add "$6/24" dev "$5"
    in_ns "$1" ip link set dev "$2" up
    in_ns "$4" ip link set dev "$5" up
}
# router NS LAN WAN GATEWAY [MASQUERADE OPTIONS]: NS forwards from LAN out through WAN, masquerading, and
# lets nothing in unasked; GATEWAY is the next router outwards.
router() {
    in_ns "$1" sysctl -qw net.ipv4.ip_forward=1
    in_ns "$1" ip route add default via "$4"
    in_ns "$1" nft -f - <<EOF
table inet filter {
    chain forward {
        type filter hook forward priority 0; policy drop;
        ct state established,related accept
        iifname "$2" accept
    }
}
table inet nat {
    chain postrouting {
        type nat hook postrouting priority 100;
        oifname "$3" masquerade ${5:-}
    }
}
EOF
}

servers=11.0.9.2
make_ns net srv ra ha rb hb cgn rc hc rd hd re he pub
in_ns net sysctl -qw net.ipv4.ip_forward=1
link net srvs 11.0.9.1 srv eth0 $servers
in_ns srv ip route add default via 11.0.9.1
# Home A and home B: one masquerading router each.
link net wana 11.0.1.1 ra wan 11.0.1.2
link ra lan 192.168.1.1 ha eth0 192.168.1.2
router ra lan wan 11.0.1.1
in_ns ha ip route add default via 192.168.1.1
link net wanb 11.0.2.1 rb wan 11.0.2.2
link rb lan 192.168.2.1 hb eth0 192.168.2.2
router rb lan wan 11.0.2.1
in_ns hb ip route add default via 192.168.2.1
# Home C behind the provider's carrier-grade NAT: its router's outside address is a shared one.
link net wanc 11.0.3.1 cgn wan 11.0.3.2
link cgn lan 100.64.0.1 rc wan 100.64.0.2
router cgn lan wan 11.0.3.1
link rc lan 192.168.3.1 hc eth0 192.168.3.2
router rc lan wan 100.64.0.1
in_ns hc ip route add default via 192.168.3.1
# Homes D and E behind routers that give every destination a new port: no punch gets through.
link net wand 11.0.4.1 rd wan 11.0.4.2
link rd lan 192.168.4.1 hd eth0 192.168.4.2
router rd lan wan 11.0.4.1 "random,fully-random"
in_ns hd ip route add default via 192.168.4.1
link net wane 11.0.5.1 re wan 11.0.5.2
link re lan 192.168.5.1 he eth0 192.168.5.2
router re lan wan 11.0.5.1 "random,fully-random"
in_ns he ip route add default via 192.168.5.1
# A machine on the public side with an address of its own.
link net wanp 11.0.6.1 pub eth0 11.0.6.2
in_ns pub ip route add default via 11.0.6.1

# The servers run with the example configuration the package ships, and what a test needs besides.
examples=$here/../../dist/examples
{
    cat "$examples/mosquitto-kickabout.conf"
    printf 'user root\nlog_dest file %s\n' "$work/mosquitto.log"
} >"$work/mosquitto.conf"
start_broker() {
    # Started by `ip netns exec` itself, which becomes the program: $! is the program.
    ip netns exec $tag-srv mosquitto -c "$work/mosquitto.conf" >/dev/null 2>&1 &
    broker=$!
    pids+=($broker)
    local deadline=$((SECONDS + 10))
    until [ -n "$(in_ns srv ss -Hltn "sport = :1883")" ]; do
        [ $SECONDS -lt $deadline ] || fail "mosquitto did not start"
        sleep 0.05
    done
}
turn_password=s3cret-test-password
{
    sed "s/^#user=kickabout:CHOOSE-A-PASSWORD$/user=kickabout:$turn_password/" "$examples/turnserver-kickabout.conf"
    printf '%s\n' "listening-ip=$servers" "relay-ip=$servers" "userdb=$work/turn.db" "pidfile=$work/turn.pid" \
        log-file=stdout simple-log
} >"$work/turnserver.conf"
ip netns exec $tag-srv turnserver -c "$work/turnserver.conf" >"$work/turnserver.log" 2>&1 &
pids+=($!)
start_broker
deadline=$((SECONDS + 10))
until [ -n "$(in_ns srv ss -Hlun "sport = :3478")" ]; do
    [ $SECONDS -lt $deadline ] || fail "coturn did not start"
    sleep 0.05
done

servers_options=(--meeting $servers --stun $servers --turn $servers --turn-user kickabout --turn-password $turn_password)
ticks=400
# match NAME HOSTNS GUESTNS PATH: a host in HOSTNS shows a code, a guest in GUESTNS joins it; both play
# $ticks ticks to the same checksum and say they connected by PATH.
match() {
    local name=$1 path=$4
    ip netns exec "$tag-$2" "$peer" --host --invite --port 30305 "${servers_options[@]}" --ticks $ticks --tick-ms 10 \
        --script "$here/scripts/online-host.txt" >"$work/$name-host.out" 2>"$work/$name-host.err" &
    local host_pid=$!
    pids+=($host_pid)
    local deadline=$((SECONDS + 10))
    until grep -qs "^invite code: " "$work/$name-host.out"; do
        [ $SECONDS -lt $deadline ] && kill -0 $host_pid 2>/dev/null || fail "$name: the host showed no code"
        sleep 0.05
    done
    local code
    code=$(awk '/^invite code: / { print $3 }' "$work/$name-host.out")
    # The code as a friend might type it: small letters, no dash.
    ip netns exec "$tag-$3" "$peer" --join "$(tr -d - <<<"${code,,}")" "${servers_options[@]}" --ticks $ticks --tick-ms 10 \
        --script "$here/scripts/online-guest.txt" >"$work/$name-guest.out" 2>"$work/$name-guest.err" &
    local guest_pid=$!
    pids+=($guest_pid)
    wait_pid_for $host_pid 60 || fail "$name: the host did not finish"
    wait_pid_for $guest_pid 60 || fail "$name: the guest did not finish"
    local side
    for side in host guest; do
        grep -qx "connected: $path" "$work/$name-$side.out" || fail "$name: the $side did not say 'connected: $path'"
        [ "$(summary_field "$work/$name-$side.out" ticks)" = $ticks ] || fail "$name: the $side did not play $ticks ticks"
    done
    [ "$(summary_field "$work/$name-host.out" checksum)" = "$(summary_field "$work/$name-guest.out" checksum)" ] ||
        fail "$name: host and guest end with different states"
    echo "$name: connected $path; the guest $(grep -o 'playing after [0-9]* ms' "$work/$name-guest.err")"
}

match homes ha hb punched
match carrier hc hb punched
match public pub ha direct
match random hd he relayed
for f in "$work"/*.out "$work"/*.err; do
    ! grep -q "$turn_password" "$f" || fail "the TURN password was printed in $(basename "$f")"
done

# With KICKABOUT_INVITE_MEASURE set: a relayed match at the game's own 30 ms ticks, 100 ms of round
# trip added between the host and the relay by netrelay, for the figures in docs/online.md.
if [ -n "${KICKABOUT_INVITE_MEASURE:-}" ]; then
    ip netns exec $tag-hd "$build/netrelay" --listen 3479 --to 3478 --to-address $servers --delay 50 \
        --idle-exit 120 >"$work/measure-relay.out" 2>"$work/measure-relay.err" &
    pids+=($!)
    saved=("${servers_options[@]}")
    measure_ticks=2000
    ip netns exec $tag-hd "$peer" --host --invite --port 30305 --meeting $servers --stun $servers --turn 127.0.0.1:3479 \
        --turn-user kickabout --turn-password $turn_password --ticks $measure_ticks \
        --script "$here/scripts/online-host.txt" >"$work/measure-host.out" 2>"$work/measure-host.err" &
    measure_host=$!
    pids+=($measure_host)
    deadline=$((SECONDS + 10))
    until grep -qs "^invite code: " "$work/measure-host.out"; do
        [ $SECONDS -lt $deadline ] || fail "measure: no code"
        sleep 0.05
    done
    started=$(date +%s.%N)
    ip netns exec $tag-he "$peer" --join "$(awk '/^invite code: / { print $3 }' "$work/measure-host.out")" \
        "${saved[@]}" --ticks $measure_ticks --script "$here/scripts/online-guest.txt" \
        >"$work/measure-guest.out" 2>"$work/measure-guest.err" || fail "measure: the guest failed"
    wait_pid_for $measure_host 30 || fail "measure: the host failed"
    ended=$(date +%s.%N)
    bytes=$(sed -n 's/.*the relay carried \([0-9]*\) bytes.*/\1/p' "$work/measure-host.err")
    echo "measure: $(grep -h 'shown after' "$work/measure-host.err")"
    echo "measure: relayed at 100 ms: host $(grep '^ticks=' "$work/measure-host.out"); guest $(grep '^ticks=' "$work/measure-guest.out")"
    echo "measure: the relay carried $bytes bytes in $(awk -v a="$started" -v b="$ended" 'BEGIN { printf "%.1f", b - a }') s"
fi

# refused NAME SECONDS LINE [options]: a guest in home B ends non-zero within SECONDS, with LINE said.
refused() {
    local name=$1 seconds=$2 line=$3
    shift 3
    local started=$SECONDS status=0
    timeout 30 ip netns exec $tag-hb "$peer" "$@" --ticks $ticks >"$work/$name.out" 2>"$work/$name.err" || status=$?
    [ $status = 1 ] || fail "$name: exit status $status, not 1"
    [ $((SECONDS - started)) -le "$seconds" ] || fail "$name: took $((SECONDS - started)) s, more than $seconds"
    [ "$(wc -l <"$work/$name.err")" = 1 ] || fail "$name: not one line"
    grep -q "$line" "$work/$name.err" || fail "$name: did not say '$line'"
}
refused wrong 15 "nobody hosts a game under the code 22222-33333" --join 22222-33333 "${servers_options[@]}"
kill "$broker"
wait "$broker" 2>/dev/null || true
refused stopped 10 "cannot reach the meeting server $servers:1883: Connection refused" --join 22222-33333 \
    "${servers_options[@]}"
# A broker that drops what comes: no refusal, only silence.
start_broker
in_ns srv nft add table inet silent
in_ns srv nft add chain inet silent input '{ type filter hook input priority 0; }'
in_ns srv nft add rule inet silent input tcp dport 1883 drop
refused silent 10 "cannot reach the meeting server $servers:1883: no answer within 5 seconds" --join 22222-33333 \
    "${servers_options[@]}"
echo "invite codes: punched between homes and from behind carrier-grade NAT, direct from the public side," \
    "relayed between routers that change ports;" \
    "a wrong code, a stopped and a silent meeting server refused"
