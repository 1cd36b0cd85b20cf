#!/usr/bin/env bash
# The computer's levels measured as a ladder: whole computer-against-computer matches, each level on one
# side against normal on the other, from different random starts (--seed 1 to N), with each colour in
# turn. Prints the goals each level scores and lets in, per match.
#   tools/ladder.sh [BUILD_DIR] [MATCHES]     # 10 matches a colour unless given
set -euo pipefail
build=${1:-build}
matches=${2:-10}
trace=$build/match-trace
# A golden goal ends the longest match long before this.
most_ticks=200000

# The final line of one whole match: its red and blue scores.
final_score() {
    "$trace" "$@" 4 "$most_ticks" | awk '$2 != 0 { print $11, $12; exit }'
}

for level in easy normal hard; do
    scored=0
    let_in=0
    for seed in $(seq 1 "$matches"); do
        read -r red blue < <(final_score --seed "$seed" --red-level "$level")
        scored=$((scored + red)) let_in=$((let_in + blue))
        read -r red blue < <(final_score --seed "$seed" --blue-level "$level")
        scored=$((scored + blue)) let_in=$((let_in + red))
    done
    awk -v l="$level" -v s="$scored" -v c="$let_in" -v n="$((2 * matches))" \
        'BEGIN { printf "%-6s against normal, %d matches: scores %.2f a match, lets in %.2f\n", l, n, s / n, c / n }'
done
