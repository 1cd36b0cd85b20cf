#!/usr/bin/env bash
# The real binary without a display: --help, --version and refused command lines, each with its exit
# status and first line, all answered before the library starts.
set -u
build=$(cd "$1" && pwd)
game="$build/kickabout"
version=$(sed -n 's/^project(Kickabout VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
fail=0
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# expect STATUS FIRST_LINE ARGS...
expect() {
    local wanted=$1 first=$2 status
    shift 2
    timeout 20 env -u DISPLAY HOME=/nonexistent XDG_CONFIG_HOME=/nonexistent "$game" "$@" >"$out" 2>&1
    status=$?
    if [ "$status" -ne "$wanted" ] || [ "$(head -n 1 "$out")" != "$first" ]; then
        echo "FAIL kickabout $*: status $status, first line '$(head -n 1 "$out")'; wanted $wanted, '$first'"
        fail=1
    fi
}

usage="usage: kickabout [--scale F | --fullscreen] [--sound on|off] [--volume N] [--classic] [--save-settings]"
expect 0 "$usage" --help
expect 0 "$usage" -h
expect 2 "kickabout: --export: a clip is an MP4 file; name it with .mp4, not 'x.avi'" --replay r --export x.avi
expect 0 "kickabout $version" --version
expect 0 "No gamepad found" --pads
# A mappings file that cannot be read is named, and the pads are listed all the same.
pads_config=$(mktemp -d)
mkdir -p "$pads_config/kickabout"
printf '[pads]\nmappings = /nonexistent/pads.txt\n' >"$pads_config/kickabout/settings.cfg"
timeout 20 env -u DISPLAY XDG_CONFIG_HOME="$pads_config" "$game" --pads >"$out" 2>"$out.err"
status=$?
if [ "$status" -ne 0 ] || [ "$(cat "$out")" != "No gamepad found" ] || ! grep -q "pad mappings /nonexistent/pads.txt not read" "$out.err"; then
    echo "FAIL kickabout --pads with a missing mappings file: status $status, '$(cat "$out" "$out.err")'"
    fail=1
fi
rm -rf "$pads_config" "$out.err"
expect 2 "kickabout: unknown option '--bogus'" --bogus
expect 2 "kickabout: unexpected argument 'now'" now
expect 2 "kickabout: --scale: '5' is not a number from 1 to 4" --scale 5
expect 2 "kickabout: --scale needs a value F" --scale
expect 2 "kickabout: --port needs --host" --port 80
expect 2 "kickabout: --host and --join exclude each other" --host --join example.org
expect 2 "kickabout: --delay: '9' is not a number from 0 to 8" --join example.org --delay 9

# Help lists every option and stays on standard output; the refusal goes to standard error with the usage.
timeout 20 env -u DISPLAY "$game" --help 2>/dev/null | grep -q -- '--save-settings' || { echo "FAIL: --help on stdout"; fail=1; }
lines=$(timeout 20 env -u DISPLAY "$game" --bogus 2>&1 >/dev/null | grep -c '^usage: kickabout')
[ "$lines" -eq 1 ] || { echo "FAIL: --bogus shows no usage on stderr"; fail=1; }
# --save-settings writes the settings in effect without a display: the file's good values, the defaults for
# its bad ones (with one warning line), and the command line over both.
config=$(mktemp -d)
trap 'rm -f "$out"; rm -rf "$config"' EXIT
mkdir -p "$config/kickabout"
printf '[sound]\nvolume = 999\n[blue]\npass = Q\n' >"$config/kickabout/settings.cfg"
timeout 20 env -u DISPLAY XDG_CONFIG_HOME="$config" "$game" --save-settings --scale 1.5 --sound off >"$out" 2>&1
status=$?
saved="$config/kickabout/settings.cfg"
warnings=$(grep -c "volume '999' is not a number from 0 to 255" "$out")
if [ "$status" -ne 0 ] || [ "$warnings" -ne 1 ] || ! grep -q "^scale = 1.5$" "$saved" || ! grep -q "^sound = off$" "$saved" ||
   ! grep -q "^volume = 255$" "$saved" || ! grep -q "^pass = Q$" "$saved" || ! grep -q "^up = UP$" "$saved"; then
    echo "FAIL --save-settings: status $status"; cat "$out" "$saved"; fail=1
fi
# Where no folder can be made, nothing is written and the status says so.
timeout 20 env -u DISPLAY XDG_CONFIG_HOME=/proc/kickabout "$game" --save-settings >"$out" 2>&1
status=$?
[ "$status" -eq 1 ] && grep -q "settings not saved" "$out" || { echo "FAIL unwritable: status $status"; cat "$out"; fail=1; }
# A pipe given as a replay is refused at once by the game and by the trace, never opened to wait on.
fifo="$config/pipe"
mkfifo "$fifo"
expect 1 "kickabout: $fifo: not a file but a pipe or a device" --replay "$fifo"
timeout 20 "$build/match-trace" --replay "$fifo" >"$out" 2>&1
status=$?
[ "$status" -eq 1 ] && [ "$(head -n 1 "$out")" = "match-trace: $fifo: not a file but a pipe or a device" ] ||
    { echo "FAIL match-trace --replay of a pipe: status $status"; cat "$out"; fail=1; }
# A settings file of a character the library's reader spins on is refused, and kept beside by the save.
printf '\xfd\xbf\xbf\xbf\xbf\xbf' >"$saved"
timeout 20 env -u DISPLAY XDG_CONFIG_HOME="$config" "$game" --save-settings >"$out" 2>&1
status=$?
[ "$status" -eq 0 ] && grep -q "not UTF-8 text" "$out" && cmp -s "$saved.refused" <(printf '\xfd\xbf\xbf\xbf\xbf\xbf') ||
    { echo "FAIL a settings file of a six-byte character: status $status"; cat "$out"; fail=1; }

[ $fail -eq 0 ] && echo PASS
exit $fail
