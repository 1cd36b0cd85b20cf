# namespaces.sh: the network namespaces and processes a test makes (in `namespaces` and `pids`), all
# removed with the scratch folder `work` when it exits, and its failure told with its logs' last lines.
# Set `work` before sourcing.
namespaces=()
pids=()
remove_namespaces() {
    local pid ns
    for pid in "${pids[@]}"; do
        kill -CONT "$pid" 2>/dev/null || true  # a peer the test had stopped
        kill -KILL "$pid" 2>/dev/null || true
        wait "$pid" 2>/dev/null || true
    done
    for ns in "${namespaces[@]}"; do
        ip netns pids "$ns" 2>/dev/null | xargs -r kill -KILL 2>/dev/null || true
        ip netns del "$ns" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap remove_namespaces EXIT

# fail MESSAGE: says why, shows the end of every log in `work`, and ends the test.
fail() {
    echo "FAIL: $*" >&2
    for f in "$work"/*.err "$work"/*.out "$work"/*.log; do
        [ -s "$f" ] && { echo "--- $f" >&2; tail -n 20 "$f" >&2; }
    done
    exit 1
}
