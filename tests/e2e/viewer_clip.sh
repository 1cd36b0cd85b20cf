#!/usr/bin/env bash
# E while watching a replay: the last 15 s shown are saved as a video beside the replays while the replay
# plays on, and a line on the frame says where the clip went.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"

work=$(mktemp -d)
artifacts="$build/e2e-artifacts/viewer_clip"
step="start-up"
export XDG_DATA_HOME=$work/data
replays=$XDG_DATA_HOME/kickabout/replays

cleanup() {
    stop_game
    stop_xvfb
    rm -rf "$work"
}

# Shadowed text in the band of the clip's line, above the overlay's two lines.
clip_line_shown() {
    screenshot "$work/shot.png" && [ "$(SCORE_BAND="780x12+0+558" drop_shadowed_text "$work/shot.png")" -ge 100 ]
}

overlay_shown() {
    screenshot "$work/shot.png" && [ "$(SCORE_BAND="420x30+0+568" drop_shadowed_text "$work/shot.png")" -ge 100 ]
}

clip_saved() {
    [ -n "$(find "$replays" -name '*.mp4' 2>/dev/null)" ]
}

moving() {
    screenshot "$work/still1.png" && sleep 0.6 && screenshot "$work/still2.png" &&
        [ "$(compare -metric AE "$work/still1.png" "$work/still2.png" null: 2>&1 | awk '{ print int($1) }')" -gt 0 ]
}

"$build/match-trace" --record "$work/match.replay" 4 2200 >/dev/null || { echo "FAIL: no replay recorded"; exit 1; }
start_xvfb || exit 1
trap cleanup EXIT
start_game "$build/kickabout" "$root" "$work/game.log" --replay "$work/match.replay"
wait_for_window "$DEADLINE" || fail "no replay window"
wait_until "$DEADLINE" overlay_shown || fail "no overlay"

step="E after 20 s of play"
hold_key Right
hold_key Right
hold_key e
wait_until "$DEADLINE" clip_line_shown || fail "no line says the clip is being saved"
moving || fail "the replay stalled while the clip was written"
wait_until "$DEADLINE" clip_saved || fail "no clip beside the replays"
wait_until "$DEADLINE" clip_line_shown || fail "no line says where the clip went"
clip=$(find "$replays" -name '*.mp4')
frames=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames,width,height \
    -of csv=p=0 "$clip")
[ "$frames" = 1600,1200,500 ] || fail "the clip is $frames (width, height, frames), not 1600,1200,500"
[ -z "$(find "$replays" -name '*.part-*')" ] || fail "a partial file is left beside the clip"
# The clip is named by the match clock it ends on, as the score line shows it; it ends on the tick the
# event log gives, drawn in the window's pixel layout: its last frame is the game's own frame of that
# tick, in the same colours.
[[ $(basename "$clip") =~ ^[0-9-]{10}_[0-9-]{8}_clip-at-[0-9]+m[0-5][0-9]s\.mp4$ ]] ||
    fail "the clip's name $(basename "$clip") does not give the clock it ends on"
tick=$(awk -v clip="$clip" '$1 == "clip" && $2 == clip { print $6 }' "$GAME_EVENTS")
[ -n "$tick" ] || fail "the event log does not say where the clip ends"
ffmpeg -v error -i "$clip" -vf "select=eq(n\\,499)" -frames:v 1 -y "$work/last.png"
(cd "$root" && "$build/kickabout-snapshot" 4 "$tick" "$work/game.bmp" >/dev/null) || fail "no snapshot of tick $tick"
convert "$work/game.bmp" -scale 200% "$work/game.png"
psnr=$(compare -metric PSNR "$work/last.png" "$work/game.png" null: 2>&1)
awk -v p="$psnr" 'BEGIN { exit !(p >= 35) }' || fail "the clip's last frame is $psnr dB from the game's tick $tick"
grep -qF "Clip saved to $clip" "$GAME_LOG" || fail "standard output does not say where the clip went"
hold_key Escape
wait_for_exit "$DEADLINE" || fail "Escape did not end the replay"
reap_game || fail "the replay exited $?"

step="Escape while a clip is written"
rm "$clip"
start_game "$build/kickabout" "$root" "$work/game2.log" --replay "$work/match.replay"
wait_for_window "$DEADLINE" || fail "no replay window"
wait_until "$DEADLINE" overlay_shown || fail "no overlay"
hold_key Right
hold_key e
hold_key Escape
wait_for_exit "$DEADLINE" || fail "Escape did not end the replay"
reap_game || fail "the replay exited $?"
clip=$(find "$replays" -name '*.mp4')
[ -n "$clip" ] && grep -qF "Clip saved to $clip" "$work/game2.log" || fail "the clip was not finished on leaving"
frames=$(ffprobe -v error -count_frames -select_streams v -show_entries stream=nb_read_frames -of csv=p=0 "$clip")
[ "$frames" -ge 300 ] || fail "the clip finished on leaving has $frames frames"
echo "PASS"
