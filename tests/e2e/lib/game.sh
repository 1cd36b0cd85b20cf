# Shared by the end-to-end scripts that run the real game: start it in a folder, find its
# window, press keys, and wait for its exit with generous deadlines. Source lib/xvfb.sh first.

# start_game GAME FOLDER OUT: starts GAME in FOLDER, output to OUT, with no xmessage on the PATH;
# sets game_pid.
start_game() {
    (cd "$2" && exec env PATH="$(no_xmessage_path)" "$1") >"$3" 2>&1 &
    game_pid=$!
}

# find_window: sets window to the game's window, waiting up to 30 seconds; fails if the game
# ends first or no window appears.
find_window() {
    local tries
    window=
    for tries in $(seq 1 300); do
        window=$(xdotool search --name '^Kickabout$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || return 1
        sleep 0.1
    done
    return 1
}

# wait_exit [SECONDS]: the game's exit status, or 124 (and the game stopped) when it is still
# running after SECONDS (default 30).
wait_exit() {
    local tries
    for tries in $(seq 1 $((${1:-30} * 10))); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            return $?
        fi
        sleep 0.1
    done
    kill "$game_pid" 2>/dev/null
    wait "$game_pid" 2>/dev/null
    return 124
}

# hold_key KEY...: holds the keys together for longer than a tick of the game, then lets go.
hold_key() {
    xdotool keydown "$@"
    sleep 0.2
    xdotool keyup "$@"
    sleep 0.1
}
