#!/usr/bin/env bash
# Replays through the tools: the trace printed while a match is recorded, the replay's own trace, and the
# trace of its inputs written back as a SCRIPT are the same bytes; bad files and bad options are refused in
# one line with exit status 1 (2 for options), by match-trace and by the game before any window opens.
set -euo pipefail
build=$(cd "${1:?usage: replay_trace.sh BUILD_DIR}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/usage.sh"
trace=$build/match-trace
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# same_three ITEM TICKS [SCRIPT]: recorded trace, replay trace and script trace agree; PLAYED is the
# number of ticks the replay traced. Called directly, never inside $(...), so that set -e covers its runs.
PLAYED=
same_three() {
    local item=$1 ticks=$2 name
    name="$item-$ticks-$(basename "${3:-none}")"
    "$trace" --record "$work/$name.replay" "$@" >"$work/$name.recorded" || fail "$name: recording exited $?"
    "$trace" --replay "$work/$name.replay" >"$work/$name.replayed" || fail "$name: the replay exited $?"
    "$trace" --replay "$work/$name.replay" --script >"$work/$name.script" || fail "$name: --script exited $?"
    local played
    played=$(wc -l <"$work/$name.replayed")
    [ "$played" -gt 0 ] || fail "$name: the replay traced no tick"
    head -n "$played" "$work/$name.recorded" | cmp -s - "$work/$name.replayed" \
        || fail "$name: the replay's trace differs from the recorded one"
    "$trace" "$item" "$played" "$work/$name.script" | cmp -s - "$work/$name.replayed" \
        || fail "$name: the trace of the replay's SCRIPT differs from the replay's"
    PLAYED=$played
}

same_three 3 3000 "$here/scripts/two-humans.txt"
[ "$PLAYED" -eq 3000 ] || fail "a 3000-tick match is not 3000 ticks"
same_three 1 2500 "$here/scripts/keyboard-attack.txt"
same_three 2 2500 "$here/scripts/joystick-defence.txt"
# A whole computer match: the replay ends on the result screen, before the trace's last tick.
same_three 4 18060
whole=$PLAYED
[ "$whole" -lt 18060 ] || fail "the whole match's replay did not end at the result screen"
awk -v n="$whole" 'NR == n && ($2 == 10 || $2 == 11) { found = 1 } END { exit !found }' "$work/4-18060-none.replayed" \
    || fail "the whole match's replay does not end on a result screen"

# A three-minute match against a hard red: its SCRIPT's first line names the options it was played
# with, and the trace of the SCRIPT with them is the recorded one.
short=(--length 3 --red-level hard 4 600)
"$trace" --record "$work/short.replay" "${short[@]}" >"$work/short.recorded"
"$trace" --replay "$work/short.replay" --script >"$work/short.script" || fail "short: --script exited $?"
head -n 1 "$work/short.script" | grep -qF "match-trace ${short[*]} SCRIPT" \
    || fail "short: the SCRIPT's first line does not name its options: $(head -n 1 "$work/short.script")"
"$trace" "${short[@]}" "$work/short.script" | cmp -s - "$work/short.recorded" \
    || fail "short: the trace of the SCRIPT differs from the recorded one"

# Bad files: exit status 1 and one line that names the file, from the tool and from the game.
good=$work/3-3000-two-humans.txt.replay
: >"$work/empty.replay"
head -c 200 "$good" >"$work/cut.replay"
printf 'not a replay at all' >"$work/garbage.replay"
{ cat "$good"; printf 'x'; } >"$work/trailing.replay"
for bad in "$work/missing.replay" "$work/empty.replay" "$work/cut.replay" "$work/garbage.replay" \
    "$work/trailing.replay" "$work"; do
    for program in "$trace" "$build/kickabout"; do
        status=0
        env DISPLAY= "$program" --replay "$bad" >"$work/out.txt" 2>"$work/err.txt" || status=$?
        [ "$status" -eq 1 ] || fail "$(basename "$program") --replay $bad exited $status, not 1"
        [ "$(wc -l <"$work/err.txt")" -eq 1 ] && grep -qF "$bad: " "$work/err.txt" \
            || fail "$(basename "$program") --replay $bad did not say in one line: $(cat "$work/err.txt")"
        [ ! -s "$work/out.txt" ] || fail "$(basename "$program") --replay $bad printed a trace"
    done
done

status=0
env DISPLAY= "$build/kickabout" --record "$work/no-such-folder/match.replay" 2>"$work/err.txt" || status=$?
[ "$status" -eq 1 ] && grep -qF "no-such-folder" "$work/err.txt" || fail "--record into a missing folder: $status"
for args in "--replay" "--record" "--record $work/a --replay $good"; do
    status=0
    # shellcheck disable=SC2086
    env DISPLAY= "$build/kickabout" $args 2>"$work/err.txt" || status=$?
    [ "$status" -eq 2 ] || fail "kickabout $args exited $status, not 2"
done
for args in "--replay" "--replay $good --scrip" "--record" "--record $work/x 3"; do
    # shellcheck disable=SC2086
    expect_usage_error "$trace" usage $args || exit 1
done
echo "PASS"
