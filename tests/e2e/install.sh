#!/usr/bin/env bash
# An install into a temporary prefix: every file in its place, and the installed game started
# from another directory finds its data, is titled, and quits by the menu and by the close button.
set -u
build=$1
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/xvfb.sh"
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
trap 'rm -rf "$prefix" "$elsewhere"; stop_xvfb' EXIT
fail=0

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
for f in bin/kickabout share/kickabout/data/fieldshort.bmp share/kickabout/data/RedFlag.bmp \
         share/kickabout/data/sound2.wav share/applications/kickabout.desktop \
         share/icons/hicolor/64x64/apps/kickabout.png share/man/man6/kickabout.6 \
         share/doc/kickabout/README.md share/doc/kickabout/LICENSE; do
    [ -s "$prefix/$f" ] || { echo "FAIL: $f not installed"; fail=1; }
done
count=$(find "$prefix/share/kickabout/data" -type f | wc -l)
[ "$count" -eq 30 ] || { echo "FAIL: $count data files installed, wanted 30"; fail=1; }
for tool in match-trace kickabout-bench assetgen kickabout-soak; do
    [ ! -e "$prefix/bin/$tool" ] || { echo "FAIL: tool $tool installed"; fail=1; }
done
icon=$(identify -format '%m %w %h' "$prefix/share/icons/hicolor/64x64/apps/kickabout.png" 2>&1)
[ "$icon" = "PNG 64 64" ] || { echo "FAIL: the icon reads as '$icon', wanted a 64x64 PNG"; fail=1; }
desktop-file-validate "$prefix/share/applications/kickabout.desktop" || { echo "FAIL: desktop entry"; fail=1; }

start_xvfb || exit 1

# start_game: starts the installed game from another directory and waits for its window.
start_game() {
    (cd "$elsewhere" && exec env PATH="$(no_xmessage_path)" "$prefix/bin/kickabout") >"$elsewhere/out" 2>&1 &
    game_pid=$!
    window=
    local tries
    for tries in $(seq 1 300); do
        window=$(xdotool search --name '^Kickabout$' 2>/dev/null | head -n 1)
        [ -n "$window" ] && return 0
        kill -0 "$game_pid" 2>/dev/null || break
        sleep 0.1
    done
    echo "FAIL: no window titled Kickabout"; cat "$elsewhere/out"
    return 1
}

# wait_exit: the game's exit status, or 124 when it is still running after 30 seconds.
wait_exit() {
    local tries
    for tries in $(seq 1 300); do
        if ! kill -0 "$game_pid" 2>/dev/null; then
            wait "$game_pid"
            return $?
        fi
        sleep 0.1
    done
    kill "$game_pid" 2>/dev/null
    return 124
}

hold_key() {
    xdotool keydown "$1"
    sleep 0.2
    xdotool keyup "$1"
    sleep 0.1
}

if start_game; then
    xdotool windowfocus --sync "$window" 2>/dev/null
    hold_key Escape
    hold_key Return
    wait_exit
    status=$?
    [ $status -eq 0 ] || { echo "FAIL: quit from the menu gave status $status"; cat "$elsewhere/out"; fail=1; }
else
    fail=1
fi

if start_game; then
    sleep 0.5
    "$build/tests/close-window" "$window"
    wait_exit
    status=$?
    [ $status -eq 0 ] || { echo "FAIL: the close button gave status $status"; fail=1; }
else
    fail=1
fi
exit $fail
