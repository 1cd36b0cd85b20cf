#!/usr/bin/env bash
# An install into a temporary prefix: every file in its place, and the installed game started
# from another directory finds its data, is titled, and quits by the menu and by the close button.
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
[ "$count" -eq 31 ] || { echo "FAIL: $count data files installed, wanted 31"; fail=1; }
for tool in match-trace match-trace-O0 kickabout-bench assetgen kickabout-soak kickabout-snapshot; do
    [ ! -e "$prefix/bin/$tool" ] || { echo "FAIL: tool $tool installed"; fail=1; }
done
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
