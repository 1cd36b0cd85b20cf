# Shared by the scripts that drive the real game in a window: start it, find its window, hold keys,
# take screenshots and read them. Source lib/xvfb.sh and call start_xvfb first.
# Needs: xdotool, ImageMagick (import, convert, compare), awk.

# The game's frames and screens as the drawing places them (see src/render/Frame.cpp); the menu's
# rows and entries are read from the headers that declare them.
E2E_SOURCE_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
# header_constant NAME HEADER: the whole number of `constexpr int NAME = N;` in src/HEADER.
header_constant() {
    sed -n "s/^constexpr int $1 = \([0-9][0-9]*\);.*/\1/p" "$E2E_SOURCE_ROOT/src/$2"
}
MENU_ROW_STEP=$(header_constant kMenuRowStep render/PictureLayout.h)
MENU_ROW_OFFSET=$(header_constant kMenuRowOffset render/PictureLayout.h)
CURSOR_X=$(header_constant kCursorX render/PictureLayout.h)
# The menu's last entry, Quit, where Escape puts the cursor: the number of rows of the menu's table.
MENU_QUIT=$(sed -n '/^inline constexpr MenuEntry kMenuTable\[\] = {$/,/^};$/p' "$E2E_SOURCE_ROOT/src/render/MenuEntries.h" |
    grep -c '^    {"')
SCORE_BAND="420x12+380+0"

# Seconds the scripts wait for the game to show a step. Generous: the machine may be busy, and a
# sanitizer build runs several times slower.
DEADLINE=${KICKABOUT_E2E_DEADLINE:-90}

GAME_PID=
GAME_WINDOW=
GAME_LOG=
GAME_START=()
# The game's event log, beside its log: a line for each key it sees go down ("key Return"), each screen
# it enters ("screen 5") and each thing a replay's keys did.
GAME_EVENTS=

# fail MESSAGE: for a script that names its current $step and keeps its screenshots in $work/shot.png:
# says which step failed, keeps the last screenshot and the game's log in $artifacts, and exits 1.
fail() {
    echo "FAIL ($step): $*"
    mkdir -p "$artifacts"
    [ -f "$work/shot.png" ] && cp "$work/shot.png" "$artifacts/last.png" && echo "last screenshot: $artifacts/last.png"
    [ -n "$GAME_LOG" ] && [ -f "$GAME_LOG" ] && cp "$GAME_LOG" "$artifacts/game.log" && tail -n 20 "$GAME_LOG"
    exit 1
}

# The games of a test keep settings and replays beside their log, never in the user's own folders,
# unless the script exports folders of its own after sourcing this file.
unset XDG_CONFIG_HOME XDG_DATA_HOME

# start_game BINARY DATA_ROOT LOG [OPTIONS...]: runs the game from DATA_ROOT (which holds data/) with a
# PATH without xmessage, so that no message box can wait for a click.
start_game() {
    GAME_START=("$@")
    local binary=$1 data_root=$2
    GAME_LOG=$3
    shift 3
    local beside
    beside=$(dirname "$GAME_LOG")
    GAME_EVENTS=$GAME_LOG.events
    : >"$GAME_EVENTS"
    (cd "$data_root" && exec env PATH="$(no_xmessage_path)" XDG_CONFIG_HOME="${XDG_CONFIG_HOME:-$beside/config}" \
        XDG_DATA_HOME="${XDG_DATA_HOME:-$beside/data}" KICKABOUT_EVENT_LOG="$GAME_EVENTS" "$binary" "$@") \
        >"$GAME_LOG" 2>&1 &
    GAME_PID=$!
}

game_running() {
    [ -n "$GAME_PID" ] && kill -0 "$GAME_PID" 2>/dev/null
}

# Stops the game if it is still running; safe to call more than once.
stop_game() {
    if game_running; then
        kill "$GAME_PID" 2>/dev/null
        # A game that does not end on the signal within five seconds is killed outright.
        local waited
        for waited in $(seq 50); do
            game_running || break
            sleep 0.1
        done
        game_running && kill -KILL "$GAME_PID" 2>/dev/null
        wait "$GAME_PID" 2>/dev/null
    fi
    GAME_PID=
    return 0
}

# The game's window: by its title, or else the only visible 800x600 window of this private display.
find_game_window() {
    local id
    id=$(xdotool search --name '^Kickabout$' 2>/dev/null | head -n 1)
    if [ -z "$id" ]; then
        for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
            if xdotool getwindowgeometry "$id" 2>/dev/null | grep -q 'Geometry: 800x600'; then
                break
            fi
            id=
        done
    fi
    [ -n "$id" ] || return 1
    GAME_WINDOW=$id
}

# wait_for_exit SECONDS: true once the game has ended, within SECONDS.
wait_for_exit() {
    local deadline=$((SECONDS + $1))
    while game_running && [ $SECONDS -lt $deadline ]; do
        sleep 0.1
    done
    ! game_running
}

# reap_game: the ended game's exit status, as this function's own; GAME_PID is cleared.
reap_game() {
    local status=0
    wait "$GAME_PID" || status=$?
    GAME_PID=
    return $status
}

# wait_for_window SECONDS
# A game that its display refused at start-up is started once more, and the script says so with a note
# line. Servers resetting between clients caused that (see lib/xvfb.sh); the guard stays, so that any
# other cause shows in the logs without failing a run on its first occurrence.
wait_for_window() {
    local deadline=$((SECONDS + $1)) started_again=
    while [ $SECONDS -lt $deadline ]; do
        if ! game_running; then
            [ -z "$started_again" ] && grep -q "Graphics Initilization Failed" "$GAME_LOG" 2>/dev/null || return 1
            echo "note: the display refused the game's window once ($(tr '\n' ' ' <"$GAME_LOG")); starting it again"
            reap_game
            started_again=1
            start_game "${GAME_START[@]}"
        fi
        find_game_window && return 0
        sleep 0.2
    done
    return 1
}

# Seconds a key stays up after a press before the scripts press anything again. The game counts
# every press from the keyboard's events, so no gap is needed for a press to count; this one only
# lets the game read the key up at a tick of its own, as a person's finger would.
KEY_GAP=${KICKABOUT_E2E_KEY_GAP:-0.05}

# hold_key KEY: a real press: the key goes down and stays down until the event log says the game saw
# it go down (a tick read it then, held), then goes up. 0 once seen, 1 when not seen in time, 2 when
# the game ended first.
hold_key() {
    # A full-screen game's window takes no focus, and needs none: it holds the keyboard.
    xdotool windowfocus "$GAME_WINDOW" >/dev/null 2>&1 || true
    local mark seen=0
    mark=$(events_so_far)
    xdotool keydown "$1"
    wait_until "$DEADLINE" event_after "$mark" "key $1" || seen=$?
    xdotool keyup "$1"
    # A key that ends the game may be seen just before it ends.
    [ $seen = 2 ] && event_after "$mark" "key $1" && seen=0
    sleep "$KEY_GAP"
    return $seen
}

# The window's size over the frame's: 2 for a game started with --scale 2. Screenshots are brought back
# to the frame's 800x600 by taking one pixel of each enlarged one, so the checks below hold at any scale.
GAME_SCALE=1

# In full screen, where the frame lies on the screen (WIDTHxHEIGHT+X+Y); screenshots then take the
# whole screen and cut the frame out of it.
GAME_FULLSCREEN_VIEW=

# PNG written quickly: the least compression and no filtering. A screenshot is written in a fifth of
# the time the default takes, and the checks below take many.
QUICK_PNG=(-quality 10)

# screenshot FILE: the window's pixels as PNG, at the frame's size.
screenshot() {
    if [ -n "$GAME_FULLSCREEN_VIEW" ]; then
        import -window root "${QUICK_PNG[@]}" "$1" 2>/dev/null || return 1
        convert "$1" -crop "$GAME_FULLSCREEN_VIEW" +repage -sample '800x600!' "${QUICK_PNG[@]}" "$1"
        return
    fi
    import -window "$GAME_WINDOW" "${QUICK_PNG[@]}" "$1" 2>/dev/null || return 1
    if [ "$GAME_SCALE" != 1 ]; then
        convert "$1" -sample '800x600!' "${QUICK_PNG[@]}" "$1"
    fi
}

# masked_picture BMP PNG: the picture with its magenta mask colour made transparent.
masked_picture() {
    convert "$1" -transparent '#FF00FF' "$2"
}

# The sizes of the pictures the screen checks look for, WIDTHxHEIGHT by path, known once they are made.
declare -gA PICTURE_SIZES=()

# mismatch SHOT PICTURE X Y [PICTURE X Y]...: for each picture, how many of its opaque pixels the
# screenshot does not show at (X, Y), a line each: the screenshot's piece under the picture is compared
# with itself with the picture laid over it. The window is 16 bits deep, so colours are compared with a
# small tolerance. One program reads the screenshot once for them all.
mismatch() {
    local shot=$1 checks=() size
    shift
    while [ $# -ge 3 ]; do
        size=${PICTURE_SIZES[$1]:-$(identify -format '%wx%h' "$1")}
        checks+=('(' mpr:shot -crop "$size+$2+$3" +repage '(' +clone "$1" -composite ')'
                 -fuzz 5% -metric AE -compare ')')
        shift 3
    done
    convert "$shot" -write mpr:shot +delete "${checks[@]}" -format '%[distortion]\n' info: | awk '{ print int($1) }'
}

# opaque_pixels PICTURE
opaque_pixels() {
    convert "$1" -alpha extract -format '%[fx:int(mean*w*h+0.5)]' info:
}

menu_row() {
    echo $(($1 * MENU_ROW_STEP + MENU_ROW_OFFSET))
}

# drop_shadowed_text SHOT: near-white pixels with a black pixel down and to the right, in the score
# line's band: the score line is white text over a black copy one pixel lower right.
drop_shadowed_text() {
    convert "$1" -crop "$SCORE_BAND" +repage -depth 8 txt:- | awk -F'[,:() ]+' '
        NR > 1 { r[$1 "," $2] = $3; g[$1 "," $2] = $4; b[$1 "," $2] = $5 }
        END {
            n = 0
            for (k in r) {
                split(k, p, ",")
                d = (p[1] + 1) "," (p[2] + 1)
                if (r[k] >= 240 && g[k] >= 240 && b[k] >= 240 && (d in r) && r[d] <= 16 && g[d] <= 16 && b[d] <= 16) n++
            }
            print n
        }'
}

# green_share SHOT GEOMETRY: the share of pixels in the area that are grass green.
green_share() {
    convert "$1" -crop "$2" +repage -fx '(g > r + 0.05 && g > b + 0.05) ? 1 : 0' -format '%[fx:mean]' info:
}

# prepare_screens DATA_ROOT WORK: the menu and cursor pictures, masked, for the screen tests below;
# WORK also receives the screenshots (WORK/shot.png is the last one).
prepare_screens() {
    SCREENS_WORK=$2
    local picture
    masked_picture "$1/data/b3.bmp" "$SCREENS_WORK/cursor.png"
    masked_picture "$1/data/menu.bmp" "$SCREENS_WORK/menu.png"
    for picture in cursor menu; do
        PICTURE_SIZES[$SCREENS_WORK/$picture.png]=$(identify -format '%wx%h' "$SCREENS_WORK/$picture.png")
    done
    CURSOR_PIXELS=$(opaque_pixels "$SCREENS_WORK/cursor.png")
    MENU_PIXELS=$(opaque_pixels "$SCREENS_WORK/menu.png")
    MENU_X=$((400 - ${PICTURE_SIZES[$SCREENS_WORK/menu.png]%x*} / 2))
}

# menu_with_cursor_on ENTRY: the menu is on screen with the cursor on ENTRY's row and on no other row.
menu_with_cursor_on() {
    local shot="$SCREENS_WORK/shot.png" item pictures=()
    screenshot "$shot" || return 1
    for item in $(seq 1 "$MENU_QUIT"); do
        pictures+=("$SCREENS_WORK/cursor.png" "$CURSOR_X" "$(menu_row "$item")")
    done
    # The first line is the menu's, then one for the cursor on each row.
    mismatch "$shot" "$SCREENS_WORK/menu.png" "$MENU_X" 0 "${pictures[@]}" |
        awk -v menu_most=$((MENU_PIXELS / 100)) -v on_most=$((CURSOR_PIXELS / 50)) -v off_least=$((CURSOR_PIXELS / 2)) \
            -v entry="$1" -v rows="$MENU_QUIT" '
            NR == 1 { ok = ($1 <= menu_most); next }
            { ok = ok && (NR - 1 == entry ? $1 <= on_most : $1 >= off_least) }
            END { exit !(ok && NR == rows + 1) }'
}

# play_screen: no menu, grass where the menu was, and the score line in its band.
play_screen() {
    local shot="$SCREENS_WORK/shot.png"
    screenshot "$shot" || return 1
    [ "$(mismatch "$shot" "$SCREENS_WORK/menu.png" "$MENU_X" 0)" -ge $((MENU_PIXELS / 2)) ] || return 1
    awk -v share="$(green_share "$shot" 200x200+300+200)" 'BEGIN { exit !(share >= 0.8) }' || return 1
    [ "$(drop_shadowed_text "$shot")" -ge 100 ]
}

# wait_until SECONDS CONDITION ARGS...: polls the screen until the condition holds; fails at once if
# the game has ended.
wait_until() {
    local deadline=$((SECONDS + $1))
    shift
    while [ $SECONDS -lt $deadline ]; do
        game_running || return 2
        "$@" && return 0
        sleep 0.2
    done
    return 1
}

# events_so_far: how many lines the event log holds, to wait for what comes after them.
events_so_far() {
    wc -l <"$GAME_EVENTS"
}

# event_after MARK LINE: the event log has LINE after its first MARK lines.
event_after() {
    tail -n +$(($1 + 1)) "$GAME_EVENTS" | grep -qxF "$2"
}

# last_event_like PREFIX: the last line of the event log that starts with PREFIX.
last_event_like() {
    awk -v prefix="$1" 'index($0, prefix) == 1' "$GAME_EVENTS" | tail -n 1
}

# see_key KEY: a real press (hold_key) that the game must see; a key the game missed fails.
see_key() {
    local seen=0
    hold_key "$1" || seen=$?
    case $seen in
        0) return 0 ;;
        2) fail "the game ended before it saw $1" ;;
    esac
    fail "the game never saw $1 go down"
}

# press KEY CONDITION ARGS...: holds the key, which the game must see, and waits for its effect.
press() {
    local key=$1
    shift
    see_key "$key"
    wait_until "$DEADLINE" "$@"
    case $? in
        0) return 0 ;;
        2) fail "the game ended early" ;;
    esac
    fail "$key: '$*' never held"
}

# kick_off CONDITION ARGS...: Enter on the menu's highlighted way to play opens the before-match screen
# (today's presentation; the event log names it), whose Enter kicks off with what it shows; then waits
# for CONDITION as press does.
kick_off() {
    local mark
    mark=$(events_so_far)
    press Return event_after "$mark" "screen before match"
    press Return "$@"
}

# enter_on_quit: Enter on the menu's highlighted Quit; the game has ended.
enter_on_quit() {
    see_key Return
    wait_for_exit "$DEADLINE" || fail "still running after Enter on Quit"
}

# quit_through_menu: Escape highlights Quit, Enter on it ends the game, and its exit status is 0.
quit_through_menu() {
    press Escape menu_with_cursor_on "$MENU_QUIT"
    enter_on_quit
    reap_game || fail "quit from the menu gave status $?"
}
