#!/usr/bin/env bash
# Broken installs: every file missing in turn, files cut short, garbage, a broken header, no
# samples, things that are not files, an unreadable file and data that is a file. Each stops
# the real game with status 1 and a line naming the file, never a crash or a hang.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/xvfb.sh"
game="$(cd "$build" && pwd)/kickabout"
data="$(pwd)/data"
work=$(mktemp -d)
trap 'rm -rf "$work"; stop_xvfb' EXIT
chmod 755 "$work"
fail=0
cases=0

# A fresh copy of data/ in its own folder.
new_install() {
    install_dir="$work/case$cases"
    mkdir "$install_dir"
    cp -r "$data" "$install_dir/data"
    cases=$((cases + 1))
}

# expect_refused NAME FILE [-- RUNNER...]: starts the game in the current install and wants status 1
# and one line on standard error naming FILE in the install's data folder, and no other line.
expect_refused() {
    local name=$1 file=$2
    shift 2
    local runner=()
    [ $# -gt 0 ] && shift && runner=("$@")
    local out="$install_dir.out"
    (cd "$install_dir" && exec timeout 60 "${runner[@]}" env PATH="$(no_xmessage_path)" DISPLAY="$DISPLAY" XDG_CONFIG_HOME="$work/no-settings" \
        ASAN_OPTIONS="${ASAN_OPTIONS:-}" UBSAN_OPTIONS="${UBSAN_OPTIONS:-}" "$game") >/dev/null 2>"$out"
    local status=$?
    if [ $status -ne 1 ]; then
        echo "FAIL $name: exit status $status, wanted 1"; cat "$out"; fail=1; return
    fi
    grep -qxF "kickabout: cannot read $file in $install_dir/data" "$out" ||
        { echo "FAIL $name: data/$file not named"; cat "$out"; fail=1; }
    local lines
    lines=$(grep -c "^kickabout: " "$out")
    [ "$lines" -eq 1 ] || { echo "FAIL $name: $lines lines on standard error, wanted 1"; cat "$out"; fail=1; }
}

# cut FILE BYTES: keeps the first BYTES bytes of the file.
cut_to() {
    truncate -s "$2" "$install_dir/data/$1"
}

start_xvfb || exit 1
files=$(cd "$data" && ls)
[ "$(echo "$files" | wc -l)" -eq 49 ] || { echo "FAIL: data/ does not hold 49 files"; exit 1; }

for file in $files; do
    new_install
    rm "$install_dir/data/$file"
    expect_refused "missing $file" "$file"
done

new_install; cut_to fieldshort.bmp $(($(stat -c %s "$data/fieldshort.bmp") / 2))
expect_refused "picture cut in half" fieldshort.bmp
new_install; cut_to r3.bmp $(($(stat -c %s "$data/r3.bmp") - 1))
expect_refused "picture one byte short" r3.bmp
new_install; cut_to ball.bmp 54
expect_refused "picture header only" ball.bmp
new_install; yes 'not a picture' | head -c 20000 >"$install_dir/data/menu.bmp"
expect_refused "picture of garbage bytes" menu.bmp
# patch FILE OFFSET BYTES: overwrites bytes of the file in place.
patch() {
    printf "$3" | dd of="$install_dir/data/$1" bs=1 seek="$2" conv=notrunc 2>/dev/null
}
# Widths and heights near 2^31, on which the library's reader crashes or loops for ever.
new_install; patch shadow2.bmp 18 '\xff\xff\xff\x7f'
expect_refused "picture claiming a huge width" shadow2.bmp
new_install; patch RedFlag.bmp 22 '\xff\xff\xff\x7f'
expect_refused "picture claiming a huge height" RedFlag.bmp
new_install; : >"$install_dir/data/sound1.wav"
expect_refused "zero-length sound" sound1.wav
new_install; cut_to sound0.wav 43
expect_refused "sound cut inside its data header" sound0.wav
new_install; cut_to sound2.wav 20000
expect_refused "sound cut short" sound2.wav
new_install; rm "$install_dir/data/b5.bmp"; mkdir "$install_dir/data/b5.bmp"
expect_refused "folder in place of a picture" b5.bmp
new_install; rm "$install_dir/data/sound2.wav"; mkfifo "$install_dir/data/sound2.wav"
expect_refused "named pipe in place of a sound" sound2.wav
new_install; rm "$install_dir/data/BlueFlag.bmp"; ln -s BlueFlag.bmp "$install_dir/data/BlueFlag.bmp"
expect_refused "link to itself in place of a picture" BlueFlag.bmp

# Root reads any file whatever its mode, so the unreadable file is tried as another user.
new_install; chmod 000 "$install_dir/data/redwin.bmp"
if [ "$(id -u)" -ne 0 ]; then
    expect_refused "unreadable picture" redwin.bmp
elif command -v setpriv >/dev/null && id nobody >/dev/null 2>&1; then
    chmod -R a+rX "$install_dir"; chmod 000 "$install_dir/data/redwin.bmp"
    expect_refused "unreadable picture, as nobody" redwin.bmp -- \
        setpriv --reuid=nobody --regid="$(id -g nobody)" --clear-groups
else
    echo "SKIP unreadable picture: running as root, with no other user to run as"
    skipped=1
fi

new_install; rm -rf "$install_dir/data"; echo "not a folder" >"$install_dir/data"
(cd "$install_dir" && timeout 60 env PATH="$(no_xmessage_path)" "$game") >/dev/null 2>"$install_dir.out"
status=$?
[ $status -eq 1 ] || { echo "FAIL data is a file: exit status $status, wanted 1"; fail=1; }
grep -q "^kickabout: no data folder found; looked in $install_dir/data" "$install_dir.out" ||
    { echo "FAIL data is a file: the missing folder is not reported"; cat "$install_dir.out"; fail=1; }

echo "$cases broken installs tried"
# A case that could not be tried here shows the whole script as skipped, unless another case failed.
[ $fail -eq 0 ] && [ -n "${skipped:-}" ] && exit 77
exit $fail
