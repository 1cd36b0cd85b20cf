# Shared by the scripts that check a program's command line: a refusal is exit status 2, nothing on
# standard output, and the reason with the usage on standard error.

# expect_usage_error PROGRAM EXPECTED ARGS...: PROGRAM refuses ARGS so, and its standard error holds the
# fixed string EXPECTED. Otherwise prints a FAIL line saying what was wrong and returns 1.
expect_usage_error() {
    local program=$1 expected=$2 status=0 problem= out err
    shift 2
    out=$(mktemp)
    err=$(mktemp)
    "$program" "$@" >"$out" 2>"$err" </dev/null || status=$?
    if [ "$status" -ne 2 ]; then
        problem="exited $status, not 2"
    elif [ -s "$out" ]; then
        problem="printed on standard output: $(head -c 200 "$out")"
    elif ! grep -qF -- "$expected" "$err"; then
        problem="did not say '$expected': $(head -c 300 "$err")"
    fi
    rm -f "$out" "$err"
    [ -z "$problem" ] && return 0
    echo "FAIL: $(basename "$program") $*: $problem"
    return 1
}
