# Shared by the scripts that run headless online peers: start a host on a free port, a relay, a guest,
# read the summary line. Every wait is bounded. Needs: awk, grep.

# wait_for_port LOG SECONDS: prints the port that a "... on port N" line in LOG names.
wait_for_port() {
    local deadline=$((SECONDS + $2))
    while [ $SECONDS -lt $deadline ]; do
        if grep -q ' on port [0-9]' "$1" 2>/dev/null; then
            grep -o ' on port [0-9]*' "$1" | head -n 1 | awk '{ print $3 }'
            return 0
        fi
        sleep 0.05
    done
    return 1
}

# summary_field FILE NAME: the value of NAME=... in the summary line of FILE.
summary_field() {
    tr ' ' '\n' <"$1" | awk -F= -v name="$2" '$1 == name { print $2 }'
}

# wait_pid_for PID SECONDS: waits for PID to end, at most SECONDS; its exit status, or 124 on time-out.
wait_pid_for() {
    local deadline=$((SECONDS + $2))
    while kill -0 "$1" 2>/dev/null; do
        if [ $SECONDS -ge $deadline ]; then
            return 124
        fi
        sleep 0.1
    done
    local status=0
    wait "$1" || status=$?
    return $status
}

# record_end PID FILE: in the background, writes to FILE the time PID ends, in seconds since the epoch,
# so that a script can do other things meanwhile and still tell when it ended. $! is the watcher.
record_end() {
    (
        while kill -0 "$1" 2>/dev/null; do
            sleep 0.1
        done
        date +%s >"$2"
    ) </dev/null >/dev/null 2>&1 &
}

# recorded_end FILE: the time record_end wrote to FILE, once the process has been waited for; the
# watcher is given a second to notice.
recorded_end() {
    local waited
    for waited in $(seq 10); do
        [ -s "$1" ] && break
        sleep 0.1
    done
    cat "$1"
}

# udp_listening PORT: something on this machine listens on UDP port PORT. Needs: ss.
udp_listening() {
    [ -n "$(ss -Hlun "sport = :$1")" ]
}

# free_udp_port: a UDP port from 20000 to 49999 that nothing on this machine listens on now.
free_udp_port() {
    local port attempt
    for attempt in $(seq 50); do
        port=$((20000 + RANDOM % 30000))
        udp_listening "$port" || { echo "$port"; return 0; }
    done
    return 1
}
