#!/usr/bin/env bash
# Plays the real game under Xvfb for a while with random keys and clicks, then quits through
# the menu; checks that it exits with status 0 and that its memory did not grow.
# usage: tools/long-run.sh [SECONDS] [BUILD_DIR] [SEED]   (defaults: 600, build, 1)
set -u
seconds=${1:-600}
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${2:-$root/build}" && pwd)
RANDOM=${3:-1}
source "$root/tests/e2e/lib/xvfb.sh"
source "$root/tests/e2e/lib/game.sh"

# Growth of the resident memory allowed between the early and the late sample. AddressSanitizer keeps
# freed memory aside (its quarantine) and so grows with every allocation; a sanitized game is checked
# for leaks by LeakSanitizer at its exit instead, which fails the quit's exit status.
growth_allowed_kb=2048
if ldd "$build/kickabout" 2>/dev/null | grep -q libasan; then
    growth_allowed_kb=
fi
out=$(mktemp)
trap 'stop_game; rm -f "$out"; stop_xvfb' EXIT

play_keys=(Up Down Left Right z x c Control_L Control_R Alt_L ISO_Level3_Shift Tab a q 1 F1 space BackSpace
           Shift_L Page_Down KP_5 Insert)
presses=0
clicks=0
matches=0
escapes=0
in_match=0

rss_kb() {
    awk '/^VmRSS:/ { print $2 }' "/proc/$GAME_PID/status" 2>/dev/null
}

# wait_exit SECONDS: the game's exit status, or 124 when it is still running after SECONDS.
wait_exit() {
    wait_for_exit "$1" || return 124
    reap_game
}

# pick LOW HIGH: a whole number from LOW to HIGH.
pick() {
    echo $(($1 + RANDOM % ($2 - $1 + 1)))
}

pause_ms() {
    sleep "$(printf '0.%03d' "$1")"
}

# One to three play keys held together for a moment.
press_keys() {
    local keys=() n
    for n in $(seq 1 "$(pick 1 3)"); do
        keys+=("${play_keys[RANDOM % ${#play_keys[@]}]}")
    done
    xdotool windowfocus "$GAME_WINDOW" >/dev/null 2>&1
    xdotool keydown "${keys[@]}"
    pause_ms "$(pick 40 700)"
    xdotool keyup "${keys[@]}"
    presses=$((presses + ${#keys[@]}))
}

# Enter only ever follows Up held once for each entry below the first, which reaches the first
# from anywhere, and up to three Downs: a way to play, so the game never quits before the end of the
# run, and no other screen opens. On the menu that Enter opens the before-match screen, and a second
# Enter there kicks off.
start_match() {
    local n mark
    for n in $(seq 2 "$MENU_QUIT"); do hold_key Up; done
    for n in $(seq 1 "$(pick 0 3)"); do hold_key Down; done
    mark=$(events_so_far)
    hold_key Return
    if wait_until 10 event_after "$mark" "screen before match"; then
        hold_key Return
    fi
    matches=$((matches + 1))
    in_match=1
}

leave() {
    hold_key Escape
    escapes=$((escapes + 1))
    in_match=0
}

# Both buttons, alone or together, anywhere on the screen, which is larger than the window;
# now and then dragged while held. Only in a match: on the menu a click chooses the entry under it,
# and one on Quit would end the run.
click() {
    [ "$in_match" = 1 ] || return 0
    local buttons=(1 3 "1 3")
    local chosen=(${buttons[RANDOM % 3]}) b
    xdotool mousemove "$(pick 0 1023)" "$(pick 0 767)"
    for b in "${chosen[@]}"; do xdotool mousedown "$b"; done
    pause_ms "$(pick 30 600)"
    [ $((RANDOM % 3)) -eq 0 ] && xdotool mousemove "$(pick 0 1023)" "$(pick 0 767)" && pause_ms 200
    for b in "${chosen[@]}"; do xdotool mouseup "$b"; done
    clicks=$((clicks + 1))
}

act() {
    local roll=$((RANDOM % 100))
    if [ $roll -lt 55 ]; then
        press_keys
    elif [ $roll -lt 63 ]; then
        start_match
    elif [ $roll -lt 67 ]; then
        leave
    elif [ $roll -lt 82 ]; then
        click
    else
        pause_ms "$(pick 100 999)"
    fi
}

start_xvfb || exit 1
start_game "$build/kickabout" "$root" "$out"
if ! wait_for_window 60; then
    echo "FAIL: the game showed no window"; cat "$out"; exit 1
fi
start_match

started=$(date +%s)
early_at=$((started + seconds / 5))
late_at=$((started + seconds - seconds / 10))
early_kb=
late_kb=
while [ "$(date +%s)" -lt $((started + seconds)) ]; do
    if ! game_running; then
        wait "$GAME_PID"
        echo "FAIL: the game ended by itself after $(($(date +%s) - started)) s with status $?"; cat "$out"
        GAME_PID=
        exit 1
    fi
    now=$(date +%s)
    [ -z "$early_kb" ] && [ "$now" -ge $early_at ] && early_kb=$(rss_kb)
    [ -z "$late_kb" ] && [ "$now" -ge $late_at ] && late_kb=$(rss_kb)
    act
done
[ -n "$late_kb" ] || late_kb=$(rss_kb)

# Escape twice reaches the menu's Quit from anywhere: a match, a result or the before-match screen.
leave
leave
hold_key Return
wait_exit 60
status=$?
echo "long run: $seconds s, $presses key presses, $clicks clicks, $matches match starts, $escapes escapes;" \
     "memory ${early_kb:-?} kB early, ${late_kb:-?} kB late"
fail=0
if [ $status -ne 0 ]; then
    echo "FAIL: quitting through the menu gave status $status"; cat "$out"; fail=1
fi
if [ -n "$growth_allowed_kb" ] && { [ -z "$early_kb" ] || [ -z "$late_kb" ] ||
                                    [ $((late_kb - early_kb)) -gt $growth_allowed_kb ]; }; then
    echo "FAIL: the game's memory grew from ${early_kb:-?} kB to ${late_kb:-?} kB"; fail=1
fi
exit $fail
