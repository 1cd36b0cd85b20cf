#!/usr/bin/env bash
# The real game stops with its message and status 1 when there is no display or no data: one line on
# standard error and a short box saying where it looked and what to do.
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
# A stand-in for xmessage that keeps the box's text (its last argument), so that the box and standard
# error are seen apart.
mkdir "$work/bin"
printf '#!/bin/sh\nfor text; do :; done\nprintf "%%s" "$text" > "%s/box"\n' "$work" > "$work/bin/xmessage"
chmod +x "$work/bin/xmessage"

# run_in FOLDER NAME: the game started in FOLDER; its standard error in NAME.err, its box in NAME.box.
run_in() {
    rm -f "$work/box"
    (cd "$1" && timeout 60 env PATH="$work/bin" "$game") 2>"$work/$2.err" >/dev/null
    local status=$?
    touch "$work/box"
    mv "$work/box" "$work/$2.box"
    return $status
}

# one_line NAME FILE: the game wrote one line to standard error (a sanitizer's report of its own aside).
one_line() {
    local lines
    lines=$(grep -c '^kickabout: ' "$2")
    if [ "$lines" -ne 1 ]; then
        echo "FAIL $1: $lines lines of the game's, wanted 1:"; cat "$2"; fail=1
    fi
}

# lines_at_most NAME FILE MOST: FILE is not empty and has at most MOST lines.
lines_at_most() {
    local lines
    lines=$(wc -l <"$2")
    if [ "$lines" -eq 0 ] || [ "$lines" -gt "$3" ]; then
        echo "FAIL $1: $lines lines in $(basename "$2"), wanted 1 to $3:"; cat "$2"; fail=1
    fi
}

mkdir "$work/empty"
run_in "$work/empty" nodata
expect "no data" $? 1 "$work/nodata.err" "no data folder found; looked in $work/empty/data"
one_line "no data, standard error" "$work/nodata.err"
expect "no data, box" 0 0 "$work/nodata.box" "cannot find its pictures and sounds" "$work/empty/data" \
    "Start the game from the folder that holds data/"
lines_at_most "no data, box" "$work/nodata.box" 10

mkdir -p "$work/sounds/data"
cp "$here/../../data/"*.wav "$work/sounds/data/"
run_in "$work/sounds" pictures
expect "no pictures" $? 1 "$work/pictures.err" \
    "cannot read fieldshort.bmp, RedFlag.bmp, BlueFlag.bmp and 42 more in $work/sounds/data"
one_line "no pictures, standard error" "$work/pictures.err"
expect "no pictures, box" 0 0 "$work/pictures.box" "cannot read these files in $work/sounds/data" "fieldshort.bmp" "and 42 more" \
    "Install the game again"
lines_at_most "no pictures, box" "$work/pictures.box" 10
exit $fail
