#!/usr/bin/env bash
# Runs a fuzz target, or all of them side by side, for as long as asked (docs/fuzzing.md):
#     tools/fuzz.sh TARGET|all [SECONDS] [JOBS]
# Builds the targets with clang into build-fuzz/ first. SECONDS defaults to 600; JOBS (default 1) runs a
# target in that many processes at once. New inputs go to build-fuzz/fuzz-corpus/TARGET, a crash to
# build-fuzz/fuzz-artifacts/TARGET-*; the status is 0 when nothing was found.
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/setup.sh
target=${1:?usage: tools/fuzz.sh TARGET|all [SECONDS] [JOBS]}
seconds=${2:-600}
jobs=${3:-1}
command -v clang++ >/dev/null || { echo "tools/fuzz.sh: the fuzz targets need clang++ (apt-get install clang)" >&2; exit 2; }
build_fuzz
if [ "$target" != all ]; then
    exec bash tests/fuzz/run-target.sh "$root/build-fuzz" "$target" "$seconds" "$jobs"
fi
logs="$root/build-fuzz/fuzz-logs"
mkdir -p "$logs"
pids=()
names=()
for program in "$root"/build-fuzz/tests/fuzz/fuzz-*; do
    name=${program##*/fuzz-}
    bash tests/fuzz/run-target.sh "$root/build-fuzz" "$name" "$seconds" "$jobs" >"$logs/$name.log" 2>&1 &
    pids+=($!)
    names+=("$name")
done
status=0
for k in "${!pids[@]}"; do
    if wait "${pids[$k]}"; then
        echo "${names[$k]}: nothing found (log: $logs/${names[$k]}.log)"
    else
        echo "${names[$k]}: FOUND something, see $logs/${names[$k]}.log"
        status=1
    fi
done
exit $status
