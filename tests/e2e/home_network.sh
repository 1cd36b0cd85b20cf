#!/usr/bin/env bash
# Two homes on one machine, in network namespaces: a "public" segment (a range that exists only in
# these namespaces) joins router A, which masquerades and answers UPnP and NAT-PMP with miniupnpd,
# and router B, which masquerades and answers nothing. Headless peers play behind them:
#   - a host behind A has its port opened (by UPnP alone, by NAT-PMP alone, and by both), and a guest
#     behind B joins the public address and plays a whole match to equal checksums, although its
#     process is stopped for 3 s and for 12 s on the way;
#   - a host behind B is told what to forward, and a guest cannot join until the forward is made;
#   - a machine on one segment with the host finds it by discovery and plays it; one behind a
#     router does not find it;
#   - a guest stopped for longer than the grace: both sides end with the notice.
# Needs root (namespaces); without it prints SKIP and why, and exits 77.
set -euo pipefail
build=${1:?usage: home_network.sh BUILD_DIR}
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/lib/netpeer.sh"
skip() {
    echo "SKIP: $*"
    exit 77
}
[ "$(id -u)" = 0 ] || skip "network namespaces need root"
for tool in ip nft miniupnpd; do
    command -v "$tool" >/dev/null || skip "$tool is not installed (tools/setup.sh installs it)"
done
peer=$build/kickabout-netpeer
work=$(mktemp -d)
tag=kab$$
routerA=$tag-ra
routerB=$tag-rb
homeA=$tag-ha
homeB=$tag-hb
neighbour=$tag-hc
source "$here/lib/namespaces.sh"

# The public segment; the homes' own ranges are private as at home.
publicA=11.0.0.1
publicB=11.0.0.2
lanA=192.168.1
lanB=192.168.2
whole=18060
in_ns() {
    local ns=$1
    shift
    ip netns exec "$ns" "$@"
}

for ns in $routerA $routerB $homeA $homeB $neighbour; do
    ip netns add "$ns" || skip "cannot make network namespaces here"
    namespaces+=("$ns")
    in_ns "$ns" ip link set lo up
done
ip link add wan netns $routerA type veth peer name wan netns $routerB
ip link add lan netns $routerA type veth peer name eth0 netns $homeA
ip link add lan netns $routerB type veth peer name eth0 netns $homeB
in_ns $routerA ip addr add $publicA/24 dev wan
in_ns $routerB ip addr add $publicB/24 dev wan
in_ns $routerA ip addr add $lanA.1/24 dev lan
in_ns $routerB ip addr add $lanB.1/24 dev lan
in_ns $homeA ip addr add $lanA.2/24 dev eth0
in_ns $homeB ip addr add $lanB.2/24 dev eth0
# A neighbour on a segment of its own with the host's machine.
ip link add seg netns $homeA type veth peer name seg netns $neighbour
in_ns $homeA ip addr add 172.30.0.1/24 dev seg
in_ns $neighbour ip addr add 172.30.0.2/24 dev seg
for ns in $routerA $routerB $homeA $homeB $neighbour; do
    for link in wan lan eth0 seg; do
        in_ns "$ns" ip link set "$link" up 2>/dev/null || true
    done
done
in_ns $homeA ip route add default via $lanA.1
in_ns $homeB ip route add default via $lanB.1
for router in $routerA $routerB; do
    in_ns $router sysctl -qw net.ipv4.ip_forward=1
    # A home router: what the home sends out leaves with the router's address; nothing comes in
    # unasked but what is forwarded.
    in_ns $router nft -f - <<'EOF'
table inet filter {
    chain forward {
        type filter hook forward priority 0; policy drop;
        ct state established,related accept
        iifname "lan" accept
        jump miniupnpd
    }
    chain miniupnpd {
    }
}
table inet nat {
    chain prerouting {
        type nat hook prerouting priority -100;
        jump prerouting_miniupnpd
    }
    chain postrouting {
        type nat hook postrouting priority 100;
        jump postrouting_miniupnpd
        oifname "wan" masquerade
    }
    chain prerouting_miniupnpd {
    }
    chain postrouting_miniupnpd {
    }
}
EOF
done

# start_upnp_daemon UPNP NATPMP: miniupnpd on router A, answering UPnP and NAT-PMP as told (yes/no).
start_upnp_daemon() {
    local conf=$work/miniupnpd-$1-$2.conf
    daemon_log=$work/miniupnpd-$1-$2.log
    cat >"$conf" <<EOF
ext_ifname=wan
listening_ip=lan
port=0
enable_upnp=$1
enable_natpmp=$2
secure_mode=yes
system_uptime=yes
uuid=2f0a8e3c-52a1-4c0e-9d6e-1c0ffee00001
upnp_table_name=filter
upnp_nat_table_name=nat
upnp_forward_chain=miniupnpd
upnp_nat_chain=prerouting_miniupnpd
upnp_nat_postrouting_chain=postrouting_miniupnpd
allow 1024-65535 $lanA.0/24 1024-65535
deny 0-65535 0.0.0.0/0 0-65535
EOF
    ip netns exec $routerA miniupnpd -f "$conf" -d -P "$work/miniupnpd.pid" >"$daemon_log" 2>&1 &
    daemon=$!
    pids+=($daemon)
    local deadline=$((SECONDS + 10))
    # Ready once each service asked for listens (a log of its own: an old one would say so at once).
    local ready=1
    until [ $ready = 0 ]; do
        ready=0
        [ "$1" = no ] || grep -q "HTTP listening on port" "$daemon_log" 2>/dev/null || ready=1
        [ "$2" = no ] || grep -q "Listening for NAT-PMP" "$daemon_log" 2>/dev/null || ready=1
        [ $ready = 0 ] || [ $SECONDS -lt $deadline ] || fail "miniupnpd did not start"
        sleep 0.1
    done
}
stop_upnp_daemon() {
    kill "$daemon" 2>/dev/null || true
    wait "$daemon" 2>/dev/null || true
}

# wait_for_line LOG PATTERN SECONDS: true once LOG has a line matching PATTERN.
wait_for_line() {
    local deadline=$((SECONDS + $3))
    until grep -q "$2" "$1" 2>/dev/null; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.05
    done
}

# host NS NAME TICKS [options...]: a headless host in NS on port 30305, in the background.
host() {
    local ns=$1 name=$2 ticks=$3
    shift 3
    # Started by `ip netns exec`, which becomes the peer: signals sent to $! reach the peer itself.
    ip netns exec "$ns" "$peer" --host --port 30305 --ticks "$ticks" --tick-ms 1 \
        --script "$here/scripts/online-host.txt" "$@" >"$work/$name-host.out" 2>"$work/$name-host.err" &
    host_pid=$!
    pids+=($host_pid)
}
# guest NS NAME TICKS ADDRESS: a headless guest in NS, in the background.
guest() {
    ip netns exec "$1" "$peer" --join "$4:30305" --ticks "$3" --tick-ms 1 --script "$here/scripts/online-guest.txt" \
        >"$work/$2-guest.out" 2>"$work/$2-guest.err" &
    guest_pid=$!
    pids+=($guest_pid)
}

# Each way of asking alone opens the port and finds the public address; the forward goes with the host.
for ways in "yes no UPnP" "no yes NAT-PMP"; do
    set -- $ways
    start_upnp_daemon "$1" "$2"
    host $homeA "$3" 1000
    wait_for_line "$work/$3-host.err" "Over the internet: " 5 || fail "$3: the host said nothing"
    grep -q "Over the internet: $publicA:30305 (port opened by $3)" "$work/$3-host.err" ||
        fail "$3: the host was not told its public address"
    grep -o "after [0-9]* ms" "$work/$3-host.err" | sed "s/^/$3: public address known /"
    grep -q "dport 30305" <<<"$(in_ns $routerA nft list table inet nat)" || fail "$3: no forward on the router"
    kill -TERM "$host_pid" 2>/dev/null || true
    wait_pid_for "$host_pid" 10 || true
    ! grep -q "dport 30305" <<<"$(in_ns $routerA nft list table inet nat)" || fail "$3: the forward stayed after hosting ended"
    stop_upnp_daemon
done

# A host behind B, whose router answers nothing, is told what to forward; until the forward is made
# nobody can join.
host $homeB byhand 2000
wait_for_line "$work/byhand-host.err" "no router answered" 5 || fail "byhand: the host was not told what to forward"
grep -q "On this network: $lanB.2:30305" "$work/byhand-host.err" || fail "byhand: the host was told the wrong thing"
status=0
in_ns $homeA "$peer" --join "$publicB:30305" --ticks 2000 --tick-ms 1 >"$work/refused.out" 2>"$work/refused.err" ||
    status=$?
[ $status = 1 ] && grep -q "nothing answered" "$work/refused.err" || fail "byhand: a guest joined with no forward"
in_ns $routerB nft add rule inet nat prerouting iifname wan udp dport 30305 dnat ip to $lanB.2
in_ns $routerB nft add rule inet filter forward ip daddr $lanB.2 udp dport 30305 accept
guest $homeA byhand 2000 $publicB
wait_pid_for "$host_pid" 30 || fail "byhand: the host did not finish after the forward"
wait_pid_for "$guest_pid" 30 || fail "byhand: the guest did not finish after the forward"
[ "$(summary_field "$work/byhand-host.out" checksum)" = "$(summary_field "$work/byhand-guest.out" checksum)" ] ||
    fail "byhand: host and guest end with different states"

# Two cases side by side, as both spend most of their time waiting: both ways of asking at once, the
# guest behind B joining the public address and stopped twice on the way, and a guest behind A stopped
# for longer than the grace by the host behind B (the forward by hand still stands).
start_upnp_daemon yes yes
host $homeA mapped $whole
mapped_host=$host_pid
wait_for_line "$work/mapped-host.err" "Over the internet: $publicA:30305" 5 || fail "mapped: no public address"
host $homeB gone $whole --no-port-mapping
gone_host=$host_pid
wait_for_line "$work/gone-host.err" "listening on port" 5 || fail "gone: the host did not start"
joined_at=$SECONDS
guest $homeB mapped $whole $publicA
mapped_guest=$guest_pid
guest $homeA gone $whole $publicB
gone_guest=$guest_pid
sleep 2
kill -0 "$gone_guest" 2>/dev/null || fail "gone: the guest ended before its stop"
kill -STOP "$gone_guest"
stopped_at=$(date +%s)
record_end "$gone_host" "$work/gone-host.ended"
pids+=($!)
for pause in 3 12; do
    [ $pause = 3 ] || sleep 2
    kill -0 "$mapped_guest" 2>/dev/null || fail "mapped: the guest ended before its ${pause} s stop"
    kill -STOP "$mapped_guest"
    sleep "$pause"
    kill -CONT "$mapped_guest"
done
wait_pid_for "$mapped_host" 60 || fail "mapped: the host did not finish"
wait_pid_for "$mapped_guest" 60 || fail "mapped: the guest did not finish"
for side in host guest; do
    [ "$(summary_field "$work/mapped-$side.out" ticks)" = $whole ] || fail "mapped: the $side did not play $whole ticks"
done
[ "$(summary_field "$work/mapped-host.out" checksum)" = "$(summary_field "$work/mapped-guest.out" checksum)" ] ||
    fail "mapped: host and guest end with different states"
grep -q "connection interrupted" "$work/mapped-host.err" || fail "mapped: the host never saw the guest stop"
echo "mapped: the guest $(grep -o 'playing after [0-9]* ms' "$work/mapped-guest.err");" \
    "a whole match in $((SECONDS - joined_at)) s with stops of 3 s and 12 s; the host heard them as:"
grep "connection back" "$work/mapped-host.err" || true
stop_upnp_daemon

# The guest stopped past the grace: the host gives up after it, and the guest, once back, too.
status=0
wait_pid_for "$gone_host" 30 || status=$?
[ $status = 1 ] || fail "gone: the host exited $status, not 1"
held=$(($(recorded_end "$work/gone-host.ended") - stopped_at))
[ $held -ge 19 ] || fail "gone: the host gave up $held s after its guest stopped, before the grace was over"
kill -CONT "$gone_guest"
status=0
wait_pid_for "$gone_guest" 10 || status=$?
[ $status = 1 ] || fail "gone: the guest exited $status, not 1"
for side in host guest; do
    grep -q "connection to the other player was lost" "$work/gone-$side.err" || fail "gone: the $side did not say why"
done

# A machine on the same segment finds the host by discovery and joins what it found.
host $homeA found 1000 --no-port-mapping
wait_for_line "$work/found-host.err" "listening on port" 5 || fail "found: the host did not start"
in_ns $neighbour "$peer" --find >"$work/find.out" 2>"$work/find.err" || fail "found: nothing was found"
grep -q "at 172.30.0.1:30305 (free)" "$work/find.out" || fail "found: the host was not found: $(cat "$work/find.out")"
address=$(awk '/\(free\)/ { print $(NF - 1); exit }' "$work/find.out")
in_ns $neighbour "$peer" --join "$address" --ticks 1000 --tick-ms 1 >"$work/found-guest.out" 2>"$work/found-guest.err" ||
    fail "found: the guest could not play the game it found"
wait_pid_for "$host_pid" 10 || fail "found: the host did not finish"
[ "$(summary_field "$work/found-host.out" checksum)" = "$(summary_field "$work/found-guest.out" checksum)" ] ||
    fail "found: host and guest end with different states"
in_ns $homeB "$peer" --find >"$work/far.out" 2>&1 && fail "found: a game was found beyond a router"

echo "home network: ports opened by UPnP and NAT-PMP, a whole match through them with stops of 3 s and 12 s," \
    "a forward by hand, a game found on the segment, and a stop past the grace ended on both sides"
