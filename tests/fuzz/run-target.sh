#!/usr/bin/env bash
# Runs one built fuzz target for SECONDS on its seed corpus: run-target.sh BUILD NAME SECONDS [JOBS].
# New inputs it finds go to BUILD/fuzz-corpus/NAME (the committed seeds stay as they are), a crash to
# BUILD/fuzz-artifacts/NAME-*; the status is the fuzzer's: 0 when nothing was found.
set -euo pipefail
build=$(cd "$1" && pwd)
name=$2
seconds=$3
jobs=${4:-1}
source_dir=$(cd "$(dirname "$0")/../.." && pwd)
program="$build/tests/fuzz/fuzz-$name"
seeds="$source_dir/tests/fuzz/corpus/$name"
[ -x "$program" ] || { echo "no fuzz target $program (build the target kickabout-fuzz)" >&2; exit 2; }
[ -d "$seeds" ] || { echo "no seed corpus $seeds" >&2; exit 2; }
found="$build/fuzz-corpus/$name"
mkdir -p "$found" "$build/fuzz-artifacts"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# Inputs longer than the largest seed and a half are of no use to any target; the data files' seeds are
# whole pictures.
max_len=$(( $(find "$seeds" -type f -printf '%s\n' | sort -n | tail -n 1) * 3 / 2 + 64 ))
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1:suppressions="$source_dir/tests/sanitizer-suppressions.txt"
cd "$scratch"
fork=()
[ "$jobs" -gt 1 ] && fork=(-fork="$jobs" -ignore_crashes=0)
exec env TMPDIR="$scratch" "$program" "${fork[@]}" -max_total_time="$seconds" -timeout=25 -rss_limit_mb=2048 \
    -max_len="$max_len" -print_final_stats=1 -artifact_prefix="$build/fuzz-artifacts/$name-" "$found" "$seeds"
