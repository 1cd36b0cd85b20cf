#!/usr/bin/env bash
# The rules stand alone: the match, its ticks and its replays include nothing of the drawing, the
# devices, the application or the network, and the trace runs without the graphics library.
set -euo pipefail
build=${1:?usage: rules_alone.sh BUILD_DIR}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
failures=0

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

outside=$(grep -rnE '#include *(<allegro|<enet|"(render|input|app|net)/)' \
    "$source_dir/src/match" "$source_dir/src/sim" "$source_dir/src/replay" "$source_dir/src/files" "$source_dir/src/teams" || true)
[ -z "$outside" ] || fail "the rules include more than the rules: $outside"
# The match and its ticks know nothing of where the screen looks.
looking=$(grep -rnE '#include *"camera/' "$source_dir/src/match" "$source_dir/src/sim" || true)
[ -z "$looking" ] || fail "the match includes the camera: $looking"

libraries=$(ldd "$build/match-trace")
if grep -qiE 'alleg|enet|X11' <<<"$libraries"; then
    fail "match-trace links more than the rules: $libraries"
fi
DISPLAY= "$build/match-trace" 4 600 >/dev/null || fail "match-trace did not run without a display"

[ "$failures" -eq 0 ] || exit 1
echo "rules alone: no graphics, devices or network in the rules or the trace"
