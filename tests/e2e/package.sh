#!/usr/bin/env bash
# The Debian package as a user meets it: built by tools/package.sh, its name, fields, files and lintian's
# verdict; then, as root, installed with apt-get, the game started from /usr/games and quit through the
# menu, and the package purged without a file left behind.
set -u
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
source "$here/lib/xvfb.sh"
source "$here/lib/game.sh"
APPSTREAM_ID=invalid.kickabout.kickabout
DATA_FOLDER=/usr/share/games/kickabout

# The package is built from the sources by its own configuration, whichever build runs the suite: the
# sanitizer build's run would only make and install the same package again.
if grep -q '^KICKABOUT_SANITIZE:BOOL=ON$' "$build/CMakeCache.txt"; then
    echo "SKIP: the package is made and tried in the normal build's run, not the sanitizer build's"
    exit 77
fi

work=$(mktemp -d)
elsewhere=$(mktemp -d)
installed=0
# purge: removes the package with its configuration, as a user would.
purge() {
    DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq -o DPkg::Lock::Timeout=120 kickabout </dev/null \
        >"$work/purge.log" 2>&1 && installed=0
}
trap 'stop_game; stop_xvfb; [ $installed -eq 0 ] || purge; rm -rf "$work" "$elsewhere"' EXIT
fail=0

deb=$("$root/tools/package.sh" "$build/package") || { echo "FAIL: tools/package.sh"; exit 1; }
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/CMakeCache.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "kickabout_${version}_${arch}.deb" ] ||
    { echo "FAIL: the package is named $(basename "$deb"), wanted kickabout_${version}_${arch}.deb"; fail=1; }
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"

# field NAME VALUE: the control field NAME is VALUE.
field() {
    local value
    value=$(dpkg-deb -f "$deb" "$1")
    [ "$value" = "$2" ] || { echo "FAIL: $1 is '$value', wanted '$2'"; fail=1; }
}
field Package kickabout
field Version "$version"
field Architecture "$arch"
field Section games
field Priority optional
field Maintainer "The Kickabout developers <kickabout@kickabout.invalid>"
depends=$(dpkg-deb -f "$deb" Depends)
for library in liballegro4.4 libc6 libstdc++6; do
    grep -qE "(^|, )${library//+/\\+} \(>= [^)]+\)(,|$)" <<<"$depends" ||
        { echo "FAIL: Depends '$depends' names no versioned $library"; fail=1; }
done
description=$(dpkg-deb -f "$deb" Description)
[ "$(echo "$description" | wc -l)" -ge 3 ] || { echo "FAIL: no long description: '$description'"; fail=1; }
[ -z "$(dpkg-deb -f "$deb" Homepage)" ] || { echo "FAIL: a Homepage field, and the project has no home"; fail=1; }

# Every file the package holds, and no other.
{
    printf '%s\n' /usr/games/kickabout /usr/share/applications/kickabout.desktop \
        /usr/share/icons/hicolor/64x64/apps/kickabout.png /usr/share/man/man6/kickabout.6.gz \
        "/usr/share/metainfo/$APPSTREAM_ID.metainfo.xml" /usr/share/doc/kickabout/README.md \
        /usr/share/doc/kickabout/copyright /usr/share/doc/kickabout/changelog.gz \
        "/usr/lib/$(gcc -print-multiarch)/kickabout/kickabout-video.so"
    for f in "$root"/data/*; do echo "$DATA_FOLDER/data/${f##*/}"; done
    (cd "$root/docs" && find . -type f | sed 's|^\./|/usr/share/doc/kickabout/docs/|')
    (cd "$root/dist/examples" && find . -type f | sed 's|^\./|/usr/share/doc/kickabout/examples/|')
} | sort >"$work/expected"
dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { sub(/^\./, "", $6); print $6 }' | sort >"$work/files"
diff "$work/expected" "$work/files" >"$work/files.diff" ||
    { echo "FAIL: the package's files differ from those wanted (< wanted, > packaged):"; cat "$work/files.diff"; fail=1; }

tree="$work/tree"
dpkg-deb -x "$deb" "$tree"
game_file=$(file -b "$tree/usr/games/kickabout")
[[ $game_file == ELF*", stripped"* ]] || { echo "FAIL: the game is not a stripped program: $game_file"; fail=1; }
grep -qaF "$DATA_FOLDER" "$tree/usr/games/kickabout" ||
    { echo "FAIL: the game does not look for its data in $DATA_FOLDER"; fail=1; }
man=$(zcat "$tree/usr/share/man/man6/kickabout.6.gz")
[[ $(echo "$man" | head -n 1) == *"\"Kickabout $version\""* ]] || { echo "FAIL: the manual page's header lacks the version"; fail=1; }
echo "$man" | grep -qxF ".IR $DATA_FOLDER/data ," || { echo "FAIL: the manual page names another data folder"; fail=1; }
[ "$(zcat "$tree/usr/share/doc/kickabout/changelog.gz" | head -n 1)" = "kickabout ($version) unstable; urgency=medium" ] ||
    { echo "FAIL: the changelog does not start with this version"; fail=1; }
grep -qF "<release version=\"$version\"" "$tree/usr/share/metainfo/$APPSTREAM_ID.metainfo.xml" ||
    { echo "FAIL: the software centre's entry lacks release $version"; fail=1; }
appstreamcli validate --no-net "$tree/usr/share/metainfo/$APPSTREAM_ID.metainfo.xml" >"$work/appstream.log" 2>&1 &&
    ! grep -q '^[EW]:' "$work/appstream.log" || { echo "FAIL: appstreamcli validate:"; cat "$work/appstream.log"; fail=1; }
desktop-file-validate "$tree/usr/share/applications/kickabout.desktop" || { echo "FAIL: desktop entry"; fail=1; }
lintian --fail-on error,warning "$deb" >"$work/lintian.log" 2>&1 || { echo "FAIL: lintian:"; cat "$work/lintian.log"; fail=1; }

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP install: not running as root; the package's name, fields and files were checked"
    [ $fail -eq 0 ] && exit 77
    exit $fail
fi
# One install at a time on this machine, whichever worktree or build runs it.
exec 9>/run/lock/kickabout-package-test.lock
flock -w 300 9 || { echo "FAIL: another run of this test held the install lock for 300 s"; exit 1; }
if dpkg -s kickabout >/dev/null 2>&1; then
    echo "SKIP install: a kickabout package is already installed here, and this test leaves it alone"
    [ $fail -eq 0 ] && exit 77
    exit $fail
fi

DEBIAN_FRONTEND=noninteractive apt-get install -y -qq -o DPkg::Lock::Timeout=120 "$deb" </dev/null \
    >"$work/install.log" 2>&1 || { echo "FAIL: apt-get install"; cat "$work/install.log"; exit 1; }
installed=1
dpkg -L kickabout >"$work/installed"

start_xvfb || exit 1
prepare_screens "$DATA_FOLDER" "$work"
start_game /usr/games/kickabout "$elsewhere" "$work/game.log"
step="the installed game quits through the menu"
artifacts="$build/e2e-artifacts/package"
if wait_for_window "$DEADLINE" && wait_until "$DEADLINE" menu_with_cursor_on 1; then
    quit_through_menu
else
    echo "FAIL: the installed game showed no menu"; cat "$work/game.log"; fail=1
fi
stop_game
stop_xvfb

purge || { echo "FAIL: apt-get purge"; cat "$work/purge.log"; exit 1; }
! dpkg -s kickabout >/dev/null 2>&1 || { echo "FAIL: kickabout is still known to dpkg after the purge"; fail=1; }
# Every file is gone; a folder may stay only when another package owns it.
left=0
while read -r path; do
    [ "$path" = /. ] && continue
    if [ -d "$path" ] && [ ! -L "$path" ]; then
        dpkg -S "$path" >/dev/null 2>&1 || { echo "FAIL: folder $path left behind"; left=1; }
    elif [ -e "$path" ] || [ -L "$path" ]; then
        echo "FAIL: $path left behind"; left=1
    fi
done <"$work/installed"
[ $left -eq 0 ] || fail=1
echo "installed with apt-get ($(wc -l <"$work/installed") paths), played from /usr/games, purged without a trace"
exit $fail
