#!/usr/bin/env bash
# An install into a temporary prefix: every file in its place, and the installed game started
# from another directory finds its data, is titled, and quits by the menu and by the close button;
# it makes a clip through its own video module, and says so in one line when the module is gone.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
prefix=$(mktemp -d)
elsewhere=$(mktemp -d)
work=$(mktemp -d)
trap 'stop_game; stop_xvfb; rm -rf "$prefix" "$elsewhere" "$work"' EXIT
fail=0

cmake --install "$build" --prefix "$prefix" >/dev/null || { echo "FAIL: install"; exit 1; }
for f in bin/kickabout share/kickabout/data/fieldshort.bmp share/kickabout/data/RedFlag.bmp \
         share/kickabout/data/sound2.wav share/applications/kickabout.desktop \
         share/icons/hicolor/64x64/apps/kickabout.png share/man/man6/kickabout.6.gz \
         share/metainfo/invalid.kickabout.kickabout.metainfo.xml share/doc/kickabout/README.md \
         share/doc/kickabout/copyright share/doc/kickabout/changelog.gz share/doc/kickabout/docs/menu.png; do
    [ -s "$prefix/$f" ] || { echo "FAIL: $f not installed"; fail=1; }
done
count=$(find "$prefix/share/kickabout/data" -type f | wc -l)
[ "$count" -eq 49 ] || { echo "FAIL: $count data files installed, wanted 49"; fail=1; }
for tool in match-trace match-trace-O0 kickabout-bench assetgen kickabout-soak kickabout-snapshot; do
    [ ! -e "$prefix/bin/$tool" ] || { echo "FAIL: tool $tool installed"; fail=1; }
done
module=$(find "$prefix" -name kickabout-video.so)
[ -n "$module" ] || { echo "FAIL: the video module not installed"; fail=1; }
"$build/match-trace" --record "$work/match.replay" 4 200 >/dev/null
(cd "$elsewhere" && env DISPLAY= "$prefix/bin/kickabout" --replay "$work/match.replay" --export "$work/clip.mp4" \
    --to 14:58 --scale 1) || { echo "FAIL: the installed game made no clip"; fail=1; }
[ -s "$work/clip.mp4" ] || { echo "FAIL: the installed game's clip is empty"; fail=1; }
if [ -n "$module" ]; then
    mv "$module" "$work/module.so"
    status=0
    env DISPLAY= "$prefix/bin/kickabout" --replay "$work/match.replay" --export "$work/none.mp4" --to 14:58 \
        2>"$work/err.txt" || status=$?
    [ $status -eq 1 ] && grep -q 'no video module' "$work/err.txt" && [ "$(wc -l <"$work/err.txt")" -eq 1 ] ||
        { echo "FAIL: with no video module the export gave status $status and said: $(cat "$work/err.txt")"; fail=1; }
    [ ! -e "$work/none.mp4" ] || { echo "FAIL: a clip with no video module"; fail=1; }
    mv "$work/module.so" "$module"
fi
icon=$(identify -format '%m %w %h' "$prefix/share/icons/hicolor/64x64/apps/kickabout.png" 2>&1)
[ "$icon" = "PNG 64 64" ] || { echo "FAIL: the icon reads as '$icon', wanted a 64x64 PNG"; fail=1; }
desktop-file-validate "$prefix/share/applications/kickabout.desktop" || { echo "FAIL: desktop entry"; fail=1; }
appstreamcli validate --no-net "$prefix/share/metainfo/invalid.kickabout.kickabout.metainfo.xml" >"$work/appstream.log" 2>&1 &&
    ! grep -q '^[EW]:' "$work/appstream.log" || { echo "FAIL: appstreamcli validate:"; cat "$work/appstream.log"; fail=1; }

start_xvfb || exit 1
prepare_screens "$prefix/share/kickabout" "$work"

titled_window() {
    xdotool search --name '^Kickabout$' >/dev/null 2>&1
}

# start_installed: the installed game from a directory with no data, up to its menu.
start_installed() {
    start_game "$prefix/bin/kickabout" "$elsewhere" "$work/game.log"
    if ! wait_for_window "$DEADLINE" || ! wait_until "$DEADLINE" titled_window; then
        echo "FAIL: no window titled Kickabout"; cat "$work/game.log"; return 1
    fi
    wait_until "$DEADLINE" menu_with_cursor_on 1 || { echo "FAIL: no menu"; cat "$work/game.log"; return 1; }
}

# exit_status: the game's exit status, or 124 when it is still running at the deadline.
exit_status() {
    wait_for_exit "$DEADLINE" || { stop_game; return 124; }
    reap_game
}

step="quit through the menu"
artifacts="$build/e2e-artifacts/install"
if start_installed; then
    quit_through_menu
else
    fail=1
fi

if start_installed; then
    "$build/tests/close-window" "$GAME_WINDOW"
    exit_status
    status=$?
    [ $status -eq 0 ] || { echo "FAIL: the close button gave status $status"; fail=1; }
else
    fail=1
fi
exit $fail
