#!/usr/bin/env bash
# The real game stops with its message and status 1 when there is no display or no data.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/xvfb.sh"
game="$build/kickabout"
fail=0
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_xvfb' EXIT

expect() {  # expect NAME STATUS EXPECTED_STATUS OUTPUT_FILE TEXT...
    local name=$1 status=$2 wanted=$3 out=$4
    shift 4
    if [ "$status" -ne "$wanted" ]; then
        echo "FAIL $name: exit status $status, wanted $wanted"; cat "$out"; fail=1
    fi
    local text
    for text in "$@"; do
        if ! grep -qF -- "$text" "$out"; then
            echo "FAIL $name: no \"$text\" in its output:"; cat "$out"; fail=1
        fi
    done
}

(cd "$work" && timeout 60 env -u DISPLAY PATH="$(no_xmessage_path)" "$game") >"$work/out1" 2>&1
expect "no display" $? 1 "$work/out1" "Graphics Initilization Failed"

start_xvfb || exit 1
mkdir "$work/empty"
(cd "$work/empty" && timeout 60 env PATH="$(no_xmessage_path)" "$game") >"$work/out2" 2>&1
expect "no data" $? 1 "$work/out2" "Could not load data/sound0.wav" "Could not load data/fieldshort.bmp" \
    "Could not load data/RedFlag.bmp" "Could not load data/b7.bmp" "Could not load data/bluewin.bmp"
count=$(grep -c "Could not load" "$work/out2")
if [ "$count" -ne 31 ]; then
    echo "FAIL no data: $count files named, wanted 31"; fail=1
fi
exit $fail
