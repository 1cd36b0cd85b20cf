#!/usr/bin/env bash
# Processor use of the real game: a computer-against-computer match in a window under Xvfb, started
# from the menu with keys as a person would, CPU time read from /proc over SECONDS of play, peak
# memory, then Quit through the menu with the exit status checked.
# Usage: tools/cpu-usage.sh [SECONDS [BUILD_DIR [GAME OPTIONS...]]]: SECONDS defaults to 20; without
# BUILD_DIR (or with an empty one) the game is first built into build/, with it the game already built
# there is measured as it is. GAME OPTIONS go to the game: --scale F or --fullscreen; the Xvfb screen
# is then 1920x1200 (1920x1080 for --fullscreen), else 1024x768.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
given_build=${2:-}
shift $(($# < 2 ? $# : 2))
game_options=("$@")
screen_size=1024x768x24
for option in "${game_options[@]}"; do
    case $option in
        --fullscreen) screen_size=1920x1080x24 ;;
        --scale|--scale=*) screen_size=1920x1200x24 ;;
    esac
done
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

# press KEY CONDITION ARGS...: holds the key (150 ms, as the game reads keys once a 30 ms tick) until
# the screen shows its effect; a key that no tick saw on a busy machine is held again.
press() {
    local key=$1 attempt
    shift
    for attempt in 1 2 3; do
        hold_key "$key"
        wait_until 20 "$@" && return 0
        game_running || fail "the game ended early"
    done
    fail "$key: '$*' never shown"
}

# Escape leaves the match for the menu with Quit highlighted, and Enter chooses it.
quit_by_menu() {
    local attempt
    press Escape menu_with_cursor_on "$MENU_QUIT"
    for attempt in 1 2 3; do
        hold_key Return
        wait_for_exit 20 && return 0
    done
    return 1
}

[[ $seconds =~ ^[1-9][0-9]*$ ]] || fail "SECONDS must be a whole number above 0"
if [ -n "$given_build" ]; then
    build_dir=$(cd "$given_build" && pwd)
else
    install_missing "${build_packages[@]}" xvfb xauth xdotool imagemagick
    cmake -S "$root" -B "$build_dir" >/dev/null
    cmake --build "$build_dir" -j 2 --target kickabout >/dev/null
fi
[ -x "$build_dir/kickabout" ] || fail "no game at $build_dir/kickabout"

start_xvfb "$screen_size" || fail "Xvfb did not start"
trap cleanup EXIT
prepare_screens "$root" "$work"
export XDG_CONFIG_HOME="$work/config"
start_game "$build_dir/kickabout" "$root" "$work/game.log" "${game_options[@]}"
wait_for_window 60 || fail "no game window"
for ((i = 0; i < ${#game_options[@]}; ++i)); do
    case ${game_options[i]} in
        --scale) GAME_SCALE=${game_options[i + 1]} ;;
        --scale=*) GAME_SCALE=${game_options[i]#--scale=} ;;
        --fullscreen) GAME_FULLSCREEN_VIEW=1440x1080+240+0 ;;
    esac
done
wait_until 60 menu_with_cursor_on 1 || fail "no menu"
press Down menu_with_cursor_on 2
press Down menu_with_cursor_on 3
press Down menu_with_cursor_on 4
kick_off play_screen

clock_ticks=$(getconf CLK_TCK)
start_ticks=$(cpu_ticks)
start_ns=$(now_ns)
sleep "$seconds"
end_ticks=$(cpu_ticks)
end_ns=$(now_ns)
peak_kb=$(awk '/^VmHWM:/ { print $2 }' "/proc/$GAME_PID/status")
game_running || fail "the game ended during the measurement"

quit_by_menu || fail "the game did not quit through the menu"
reap_game || fail "the game exited with status $?"

awk -v options="${game_options[*]:-no options}" -v ticks=$((end_ticks - start_ticks)) -v hz="$clock_ticks" -v ns=$((end_ns - start_ns)) -v kb="$peak_kb" 'BEGIN {
    wall = ns / 1e9
    pct = ticks / hz / wall * 100
    printf "cpu-usage: %.1f s of a computer match in an Xvfb window (%s): %.2f s of processor time, %.1f%% of one core;", wall, options, ticks / hz, pct
    printf " peak memory %.1f MB; quit through the menu with exit status 0\n", kb / 1024
    printf "cpu_pct=%.1f peak_mb=%.1f\n", pct, kb / 1024
}'
