#!/usr/bin/env bash
# Clips of a replay as video files, checked with FFmpeg's own tools: frame count, size and length as asked;
# frames decoded at a few ticks agree with the game's own frames of those ticks (PSNR of at least 35 dB,
# and better than with the ticks beside them); the goal's sound is heard at the goal; the highlights hold
# every goal; the kickoff's whistle, none with --classic; a progress line only on a terminal; bad input, a full disk and a stop signal leave nothing behind.
set -euo pipefail
build=$(cd "${1:?usage: export_clip.sh BUILD_DIR}" && pwd)
game=$build/kickabout
work=$(mktemp -d)
tiny=
cleanup() {
    [ -z "$tiny" ] || umount "$tiny" 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# The lowest PSNR, in dB, of a decoded frame against the game's frame of the same tick.
min_psnr=35

# A computer match up to shortly after its first goal, and where that goal falls.
"$build/match-trace" --record "$work/match.replay" 4 2200 >"$work/match.trace"
goal_tick=$(awk '$11 + $12 > 0 { print $1; exit }' "$work/match.trace")
[ -n "$goal_tick" ] || fail "the match has no goal in its first 2200 ticks"

# probe FILE STREAM ENTRY: one value of ffprobe's, frames counted by decoding them.
probe() {
    ffprobe -v error -count_frames -select_streams "$2" -show_entries "$3" -of csv=p=0 "$1"
}

# 14:30 shows from clock 17419 down to 17400, 14:29 down to 17380: ticks 581 to 620.
clip=$work/clip.mp4
"$game" --replay "$work/match.replay" --export "$clip" --from 14:30 --to 14:29 2>"$work/err.txt"
[ ! -s "$work/err.txt" ] || fail "a clip exported with standard error not a terminal printed: $(cat "$work/err.txt")"
shape=$(probe "$clip" v stream=codec_name,width,height,pix_fmt,duration,nb_read_frames)
[ "$shape" = h264,1600,1200,yuv420p,1.200000,40 ] \
    || fail "the clip is $shape, not H.264 4:2:0 at twice 800x600, 1.2 s in 40 frames"
[ "$(probe "$clip" a stream=codec_name)" = aac ] || fail "the clip's sound is not AAC"
# The index comes before the pictures, so that a browser plays while the file still arrives.
head -c 4096 "$clip" | grep -q moov || fail "the clip's index is not at its start"

# psnr A B: ImageMagick's PSNR of two pictures of one size, 0 when they are the same.
psnr() {
    local value
    value=$(compare -metric PSNR "$1" "$2" null: 2>&1 || true)
    [ "$value" = inf ] && value=99
    echo "$value"
}
# game_frame TICK: the game's own frame of the tick, twice the size, as $work/game-TICK.png.
game_frame() {
    "$build/kickabout-snapshot" 4 "$1" "$work/game.bmp" >/dev/null
    convert "$work/game.bmp" -scale 200% "$work/game-$1.png"
}
# Each frame checked agrees with its own tick; the middle one agrees better with it than with the ticks
# beside it, so that a clip one tick early or late is caught.
for frame in 0 19 39; do
    tick=$((581 + frame))
    ffmpeg -v error -i "$clip" -vf "select=eq(n\\,$frame)" -frames:v 1 -y "$work/decoded.png"
    game_frame "$tick"
    same=$(psnr "$work/decoded.png" "$work/game-$tick.png")
    awk -v p="$same" -v m="$min_psnr" 'BEGIN { exit !(p >= m) }' \
        || fail "frame $frame: PSNR $same dB against the game's tick $tick, below $min_psnr"
    [ "$frame" -eq 19 ] || continue
    for t in $((tick - 1)) $((tick + 1)); do
        game_frame "$t"
        other=$(psnr "$work/decoded.png" "$work/game-$t.png")
        awk -v p="$same" -v o="$other" 'BEGIN { exit !(p > o) }' \
            || fail "frame $frame is closer to tick $t ($other dB) than to tick $tick ($same dB)"
    done
done

# mean_volume FILE START LENGTH: the sound's mean loudness in dB over a stretch of the file.
mean_volume() {
    ffmpeg -v info -ss "$2" -t "$3" -i "$1" -vn -af volumedetect -f null - 2>&1 \
        | awk '/mean_volume/ { print ($5 == "-inf" ? -200 : $5) }'
}
# The highlights: the one goal from 267 ticks before it to the kickoff 150 ticks after; the goal's sound
# is at 8.01 s, loud over the second after it and far quieter over the second before.
highlights=$work/highlights.mp4
"$game" --replay "$work/match.replay" --export "$highlights" --highlights --scale 1
shape=$(probe "$highlights" v stream=width,height,nb_read_frames)
[ "$shape" = 800,600,418 ] || fail "the highlights are $shape (width, height, frames), not 800,600,418 at --scale 1"
after=$(mean_volume "$highlights" 8.01 1)
before=$(mean_volume "$highlights" 7.01 1)
awk -v a="$after" -v b="$before" 'BEGIN { exit !(a > -20 && a > b + 10) }' \
    || fail "the goal is not heard at the goal: $after dB after it, $before dB before"
# The kickoff's first seconds are silent: nobody kicks the ball yet.
"$game" --replay "$work/match.replay" --export "$work/kickoff.mp4" --to 14:58 --scale 1
quiet=$(mean_volume "$work/kickoff.mp4" 0 2)
awk -v q="$quiet" 'BEGIN { exit !(q < -60) }' || fail "the kickoff is not silent: $quiet dB"
# The referee whistles as the kickoff lets the players go, on tick 150, about 1.5 s into a clip from 14:54
# (ticks 101 on); --classic has the designed sounds only, and nothing is kicked that soon.
for presentation in today classic; do
    "$game" --replay "$work/match.replay" --export "$work/whistle-$presentation.mp4" --from 14:54 --to 14:50 \
        --scale 1 $([ $presentation = classic ] && echo --classic)
done
whistle=$(mean_volume "$work/whistle-today.mp4" 1.5 1)
before=$(mean_volume "$work/whistle-today.mp4" 0.5 0.9)
classic=$(mean_volume "$work/whistle-classic.mp4" 1.5 1)
awk -v w="$whistle" -v b="$before" -v c="$classic" 'BEGIN { exit !(w > -30 && b < -60 && c < -60) }' \
    || fail "the kickoff's whistle: $whistle dB after it, $before dB before, $classic dB in classic"

# On a terminal the export says how far it has come.
script -qec "'$game' --replay '$work/match.replay' --export '$work/tty.mp4' --to 14:58 --scale 1" /dev/null \
    >"$work/tty.txt" </dev/null
grep -qE '100%  [0-9]+/[0-9]+ frames' "$work/tty.txt" || fail "no progress line on a terminal: $(cat "$work/tty.txt")"

# refused STATUS OUT ARGS...: exits STATUS with one line on standard error, and leaves no file at OUT or
# beside it.
refused() {
    local want=$1 out=$2 status=0
    shift 2
    env DISPLAY= "$game" "$@" >/dev/null 2>"$work/err.txt" || status=$?
    [ "$status" -eq "$want" ] || fail "kickabout $* exited $status, not $want: $(cat "$work/err.txt")"
    [ "$(grep -vc '^usage:\|^  ' "$work/err.txt")" -eq 1 ] || fail "kickabout $* did not say why in one line: $(cat "$work/err.txt")"
    [ ! -f "$out" ] || fail "kickabout $* left $out"
    ! ls "$(dirname "$out")" 2>/dev/null | grep -q '\.part-' || fail "kickabout $* left a partial file beside $out"
}
out=$work/out/clip.mp4
mkdir "$work/out" "$work/folder.mp4"
printf 'not a replay' >"$work/garbage.replay"
refused 1 "$out" --replay "$work/missing.replay" --export "$out"
refused 1 "$out" --replay "$work/garbage.replay" --export "$out"
refused 1 "$out" --replay "$work/match.replay" --export "$out" --from 15:01
"$build/match-trace" --record "$work/goalless.replay" 4 100 >/dev/null
refused 1 "$out" --replay "$work/goalless.replay" --export "$out" --highlights
refused 1 "$out" --replay "$work/match.replay" --export "$out" --to 5:00
refused 1 "$work/folder.mp4/x" --replay "$work/match.replay" --export "$work/folder.mp4" --to 14:58
refused 1 "$work/missing/clip.mp4" --replay "$work/match.replay" --export "$work/missing/clip.mp4" --to 14:58
refused 2 "$out" --replay "$work/match.replay" --export "$out" --from 14:00 --to 14:30
refused 2 "$out" --replay "$work/match.replay" --export "$out" --from 14:7
refused 2 "$out" --replay "$work/match.replay" --export "$out" --scale 1.5
refused 2 "$out" --replay "$work/match.replay" --export "$out" --highlights --to 14:00
refused 2 "$out" --replay "$work/match.replay" --from 14:00
refused 2 "$out" --export "$out"
[ -d "$work/folder.mp4" ] && [ -z "$(ls "$work/folder.mp4")" ] || fail "the folder named as OUT was touched"
# An export stopped by a signal while it writes removes its file.
"$game" --replay "$work/match.replay" --export "$out" 2>"$work/err.txt" &
exporter=$!
# It is stopped once its partial file is there, however long a busy machine takes to get so far.
started=no
for _ in $(seq 1200); do
    ls "$work/out" | grep -q '\.part-' && { started=yes; break; }
    kill -0 "$exporter" 2>/dev/null || break
    sleep 0.05
done
[ "$started" = yes ] || fail "the export to be stopped never began writing: $(cat "$work/err.txt")"
kill -TERM "$exporter"
status=0
wait "$exporter" || status=$?
[ "$status" -eq 1 ] && grep -q "stopped" "$work/err.txt" || fail "a stopped export exited $status: $(cat "$work/err.txt")"
[ -z "$(ls "$work/out")" ] || fail "a stopped export left $(ls "$work/out")"
# A disk that fills up while the clip is written.
if [ "$(id -u)" -eq 0 ] && mkdir "$work/tiny" && mount -t tmpfs -o size=256k tmpfs "$work/tiny"; then
    tiny=$work/tiny
    refused 1 "$tiny/clip.mp4" --replay "$work/match.replay" --export "$tiny/clip.mp4" --to 14:50
    grep -qx "kickabout: cannot write $tiny/clip.mp4: No space left on device" "$work/err.txt" \
        || fail "a full disk is not named: $(cat "$work/err.txt")"
else
    echo "SKIP: a full disk needs root to mount a small tmpfs"
    # Every other case passed (a failure exits at once): the one not tried shows the script as skipped.
    exit 77
fi
echo "PASS"
