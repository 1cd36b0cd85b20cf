#!/usr/bin/env bash
# The designed game, pinned: whole-match traces of every menu item and of scripted human play must
# keep their digests, and rolling back and running ticks again must print the very same bytes.
set -euo pipefail
build=${1:?usage: pinned_traces.sh BUILD_DIR}
trace=$build/match-trace
scripts=$(cd "$(dirname "$0")" && pwd)/scripts
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# item, script (or -), digest of the 18060-line trace
while read -r item script want; do
    args=("$item" 18060)
    [ "$script" = - ] || args+=("$scripts/$script")
    "$trace" "${args[@]}" >"$work/plain.txt"
    got=$(sha256sum <"$work/plain.txt" | cut -d' ' -f1)
    [ "$got" = "$want" ] || fail "match-trace ${args[*]##*/} printed $got, pinned $want"
done <<'PINNED'
1 - 1a0bb3a2f6377f93bc4f123bb391ee7e5b2a9303515455a21867222b93d718dd
2 - 85d25e99d7e5632a9c069ee64bb4a6a79269d3089dc35c60fe35e48136e01473
3 - 13f2ac27014ac858165b80daa185f274d1dd8580a1761b607b15a786df708d0a
4 - 22967f85a1167ae4a10c0ef590d210b4dda19b1ab59e649eacb20407fb845118
1 keyboard-attack.txt 9eca2a7188205bde3bd18db8c5af0b582cccbd295130b81cf29273f3767dfd68
2 joystick-defence.txt 472c711e575469a8848f98bb061f10d21c910f1870192b71cd813fa430a72a03
3 two-humans.txt afcc290380027f0bd3746106be5e9fa13d14da44ee2f53b8c2cfbabc22e9c227
PINNED

# A replay saved by version 1.0 (both humans and the mouse, its pointer in frame pixels) traces to the
# same bytes and ends with its recorded score.
fixture=$(cd "$(dirname "$0")/../fixtures" && pwd)/both-humans-and-mouse-1.0.kickabout-replay
"$trace" --replay "$fixture" >"$work/replay.txt" || fail "the 1.0 replay did not trace to its end with its score"
got=$(sha256sum <"$work/replay.txt" | cut -d' ' -f1)
[ "$got" = 756b1b5151035b69a4daf0126851c36dd69bf49a3bd4520cf0fbf61ebc8bc393 ] ||
    fail "match-trace --replay of the 1.0 replay printed $got"

# Rolled back after every tick: whole matches for 1 and 8 ticks, and a scripted two-human match.
rolled() {
    local n=$1
    shift
    "$trace" "$@" >"$work/plain.txt"
    "$trace" --rollback "$n" "$@" >"$work/rolled.txt"
    cmp -s "$work/plain.txt" "$work/rolled.txt" || fail "match-trace --rollback $n ${*##*/} differs from the plain run"
}
rolled 1 4 18060
rolled 8 4 18060
rolled 8 3 18060 "$scripts/two-humans.txt"
rolled 8 1 3000 "$scripts/keyboard-attack.txt"

status=0
"$trace" --rollback 0 4 10 >/dev/null 2>"$work/err.txt" || status=$?
[ "$status" -eq 2 ] && grep -q usage "$work/err.txt" || fail "--rollback 0 was not refused with usage"

[ "$failures" -eq 0 ] || exit 1
echo "pinned traces: all digests and rollbacks agree"
