#!/usr/bin/env bash
# Processor use of the real game: a computer-against-computer match in a window under Xvfb, started
# from the menu with keys as a person would, CPU time read from /proc over SECONDS of play, peak
# memory, then Quit through the menu with the exit status checked.
# Usage: tools/cpu-usage.sh [SECONDS] (default 20). Builds the game into build/ first if needed.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
source "$root/tools/setup.sh"
source "$root/tests/e2e/lib/xvfb.sh"
source "$root/tests/e2e/lib/game.sh"

work=$(mktemp -d)
cleanup() {
    stop_game
    stop_xvfb
    rm -rf "$work"
}

fail() {
    echo "cpu-usage: $*" >&2
    [ -f "$work/game.log" ] && tail -n 20 "$work/game.log" >&2
    exit 1
}

# The game's user plus system time so far, in clock ticks, from the fields after its name.
cpu_ticks() {
    sed 's/^.*) //' "/proc/$GAME_PID/stat" | awk '{ print $12 + $13 }'
}

now_ns() {
    date +%s%N
}

# The score line shows once the match is under way.
wait_for_play() {
    local deadline=$((SECONDS + $1))
    while [ $SECONDS -lt $deadline ]; do
        game_running || return 1
        screenshot "$work/shot.png" && [ "$(drop_shadowed_text "$work/shot.png")" -ge 100 ] && return 0
        sleep 0.2
    done
    return 1
}

# Escape leaves the match for the menu with Quit highlighted; Enter chooses it. A key that no
# tick saw on a starved machine is held again.
quit_by_menu() {
    local attempt waited
    for attempt in 1 2 3; do
        hold_key Escape
        sleep 0.3
        hold_key Return
        for waited in $(seq 1 50); do
            game_running || return 0
            sleep 0.2
        done
    done
    return 1
}

[[ $seconds =~ ^[1-9][0-9]*$ ]] || fail "SECONDS must be a whole number above 0"
install_missing "${build_packages[@]}" xvfb xauth xdotool imagemagick
cmake -S "$root" -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j 2 --target kickabout >/dev/null

start_xvfb || fail "Xvfb did not start"
trap cleanup EXIT
start_game "$build_dir/kickabout" "$root" "$work/game.log"
wait_for_window 60 || fail "no game window"
sleep 1
for key in Down Down Down Return; do
    hold_key "$key"
    sleep 0.1
done
wait_for_play 30 || fail "the computer match did not start"

clock_ticks=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks)
start_ns=$(now_ns)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_ns=$(now_ns)
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
game_running || fail "the game ended during the measurement"

quit_by_menu || fail "the game did not quit through the menu"
status=0
wait "$GAME_PID" || status=$?
GAME_PID=
[ "$status" -eq 0 ] || fail "the game exited with status $status"

awk -v ticks=$((end_ticks - start_ticks)) -v hz="$clock_ticks" -v ns=$((end_ns - start_ns)) -v kb="$peak_kb" 'BEGIN {
    wall = ns / 1e9
    pct = ticks / hz / wall * 100
    printf "cpu-usage: %.1f s of a computer match in an Xvfb window: %.2f s of processor time, %.1f%% of one core;", wall, ticks / hz, pct
    printf " peak memory %.1f MB; quit through the menu with exit status 0\n", kb / 1024
    printf "cpu_pct=%.1f peak_mb=%.1f\n", pct, kb / 1024
}'
