#!/usr/bin/env bash
# Checks the .deb as packagers do (lintian, desktop-file-validate,
# appstreamcli), installs it through apt, checks what it put where, and as a
# normal user, from a folder of that user's own, plays a recorded game on
# $DISPLAY (with $XWINDOW, the window tool) and replays it; then purges the
# package and checks that nothing of it is left.
# Usage: test-deb.sh erzfront_VERSION_ARCH.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
deb="$(readlink -f "$1")"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
work="$(mktemp -d)"
chmod 755 "$work"
installed=0
game=""
# The normal user who plays; made here unless the machine has one by that name.
player=erzfront-tester
made_player=0
cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
  if [ "$installed" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq erzfront >/dev/null 2>&1 || true
  fi
  if [ "$made_player" -eq 1 ]; then $sudo userdel -r "$player" >/dev/null 2>&1 || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "test-deb: $*" >&2
  exit 1
}

# Every file and folder where the package puts something, or where the
# system's triggers for desktop entries and icons write, with a checksum of
# each file. The icon cache is rebuilt by a trigger at each install and purge,
# in an order of its own, so only whether it names the game counts.
iconCache=/usr/share/icons/hicolor/icon-theme.cache
snapshot() {
  local places=(/usr/games/erzfront /usr/bin/erzfront /usr/lib/erzfront /usr/share/erzfront
    /usr/share/doc/erzfront /usr/share/applications /usr/share/icons/hicolor /usr/share/pixmaps
    /usr/share/metainfo /usr/share/man/man6/erzfront.6.gz /usr/share/lintian/overrides/erzfront)
  for place in "${places[@]}"; do
    if [ -e "$place" ]; then
      find "$place" -path "$iconCache" -printf '%p\n' -o \
        -printf '%p %y %m ' -type f -exec md5sum {} \; -o -printf '\n'
    fi
  done | sort
  if [ -f "$iconCache" ] && grep -q erzfront "$iconCache"; then
    echo "$iconCache names erzfront"
  fi
  find /var/lib/dpkg/info -name 'erzfront*' | sort
}

if dpkg -L erzfront >/dev/null 2>&1; then
  fail "erzfront is installed already (dpkg -L erzfront); purge it first"
fi

# What packagers run on it: lintian with no error and no warning (those that
# do not apply to this game are overridden, with the reason, in the package's
# own override file), the desktop entry and the AppStream metadata valid.
# lintian reads the package as an unprivileged user would.
lintian --fail-on error,warning --display-level '>=warning' "$deb" >"$work/lintian.log" 2>&1 ||
  { cat "$work/lintian.log"; fail "lintian found the errors or warnings above"; }
echo "test-deb: lintian passes"
snapshot >"$work/before"

echo "test-deb: installing $(basename "$deb")"
installed=1
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q "$deb" >"$work/apt-install.log" 2>&1 ||
  { cat "$work/apt-install.log"; fail "apt-get install failed"; }

# What it installed: everything under /usr, the game's pieces in their places.
dpkg -L erzfront >"$work/files"
if grep -v -e '^/usr/' -e '^/usr$' -e '^/\.$' "$work/files"; then
  fail "the files above lie outside /usr"
fi
# The program itself where Debian keeps games, beside share/, where it finds
# its data: no launcher, no folder of its own in /usr/lib.
[ -x /usr/games/erzfront ] && [ ! -L /usr/games/erzfront ] || fail "/usr/games/erzfront is not the program"
for place in /usr/bin/erzfront /usr/lib/erzfront; do
  [ ! -e "$place" ] || fail "$place is there"
done
for file in "$root"/data/*; do
  cmp "$file" "/usr/share/erzfront/$(basename "$file")" || fail "data file $(basename "$file") differs"
done
app_id=io.github.erzfront.Erzfront
entry="/usr/share/applications/$app_id.desktop"
grep -qx 'Exec=/usr/games/erzfront' "$entry" || fail "the desktop entry does not start /usr/games/erzfront"
# Its action "Weiterspielen" continues the game played last.
grep -qx 'Actions=continue;english;' "$entry" || fail "the desktop entry has no actions continue and english"
# Each action's lines, up to the next group.
action() { sed -n "/^\[Desktop Action $1\]\$/,/^\[/p" "$entry"; }
action continue >"$work/action"
grep -qx 'Name=Weiterspielen' "$work/action" || fail "the action is not named Weiterspielen"
grep -qx 'Name\[en\]=Continue' "$work/action" || fail "the action Weiterspielen has no English name Continue"
grep -qx 'Exec=/usr/games/erzfront --continue' "$work/action" ||
  fail "the action does not start /usr/games/erzfront --continue"
# Its action "Auf Englisch spielen" plays in English.
action english >"$work/english"
grep -qx 'Name=Auf Englisch spielen' "$work/english" || fail "the action english is not named Auf Englisch spielen"
grep -qx 'Name\[en\]=Play in English' "$work/english" || fail "the action english has no English name"
grep -qx 'Exec=/usr/games/erzfront --language en' "$work/english" ||
  fail "the action english does not start /usr/games/erzfront --language en"
desktop-file-validate "$entry" >"$work/validate.log" 2>&1 ||
  { cat "$work/validate.log"; fail "desktop-file-validate found the faults above"; }
if [ -s "$work/validate.log" ]; then cat "$work/validate.log"; fail "desktop-file-validate has hints"; fi
metainfo="/usr/share/metainfo/$app_id.metainfo.xml"
appstreamcli validate --no-net "$metainfo" >"$work/appstream.log" 2>&1 ||
  { cat "$work/appstream.log"; fail "appstreamcli found the faults above in $metainfo"; }
grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream metadata does not launch the desktop entry"
man -l -Tutf8 /usr/share/man/man6/erzfront.6.gz 2>"$work/man.log" | grep -q -- '--data' ||
  { cat "$work/man.log"; fail "the manual page does not show --data"; }
echo "test-deb: desktop entry, AppStream metadata and manual page pass"
for file in /usr/share/icons/hicolor/48x48/apps/erzfront.xpm /usr/share/pixmaps/erzfront.xpm; do
  [ -f "$file" ] || fail "no icon $file"
done
# The copyright file holds every licence text: the game's and those of
# licences/ (the font's).
copyright="$(cat /usr/share/doc/erzfront/copyright)"
for file in "$root/LICENSE" "$root"/licences/*; do
  [[ "$copyright" == *"$(cat "$file")"* ]] || fail "the copyright file lacks $(basename "$file") in full"
done
# The README with the pages it links to beside it, as in the source tree.
cmp "$root/README.md" /usr/share/doc/erzfront/README.md || fail "the README differs"
for file in "$root"/docs/*; do
  cmp "$file" "/usr/share/doc/erzfront/docs/$(basename "$file")" ||
    fail "docs/$(basename "$file") is not installed beside the README"
done
depends="$(dpkg-query -W -f='${Depends}' erzfront)"
case "$depends" in
  *libsdl2-2.0-0*) ;;
  *) fail "the dependencies name no SDL2 (shlibdeps?): $depends" ;;
esac

# A normal user, with the PATH Debian gives one, in a folder of their own.
if ! id "$player" >/dev/null 2>&1; then
  $sudo useradd -m "$player"
  made_player=1
fi
home="$(getent passwd "$player" | cut -d: -f6)"
$sudo runuser -u "$player" -- mkdir -p "$home/games"
as_player() {
  $sudo runuser -u "$player" -- env -i HOME="$home" DISPLAY="$DISPLAY" \
    PATH=/usr/local/bin:/usr/bin:/bin:/usr/local/games:/usr/games sh -c "cd '$home/games' && $1"
}

# Started as the player types it, from that folder: the main window comes up,
# no error box beside it (the data was found), and the game keeps running
# until its main window is closed, then ends without an error.
source "$root/tests/packages/game-window.sh"
game_runs() { kill -0 "$game" 2>/dev/null; }
# A second argument names a file of the player's folder the game must write
# before its window is closed.
play() {
  as_player "exec erzfront $1" >"$work/game.log" 2>&1 &
  game=$!
  window="$(expect_game_window "$work/game.log" game_runs)" || fail "erzfront $1 did not start"
  if [ -n "${2:-}" ]; then
    for _ in $(seq 600); do
      [ -f "$home/games/$2" ] && break
      sleep 0.1
    done
  fi
  close_game "$window" game_runs || fail "erzfront $1 did not close"
  status=0
  wait "$game" || status=$?
  game=""
  [ "$status" -eq 0 ] || { cat "$work/game.log"; fail "erzfront $1 ended with status $status"; }
}
play "--record game.sim"
recording="$home/games/game.sim"
[ -f "$recording" ] || fail "the recording is not in the player's folder: $(ls -la "$home/games")"
[ "$(stat -c %U "$recording")" = "$player" ] || fail "the recording is not the player's"
head -n1 "$recording" | grep -q '^# erzfront recording' || fail "game.sim is no recording: $(head -n3 "$recording")"
grep -qx start "$recording" || fail "the recording has no start"
play "--replay game.sim"
# The README's advice for a bug report: a snapshot added to the replay lands
# in the player's folder, whatever folder the game reads its data from.
as_player "printf 'snap window shot.bmp\n' >> game.sim"
play "--replay game.sim" shot.bmp
[ -f "$home/games/shot.bmp" ] || fail "the replay's snapshot is not in the player's folder: $(ls -la "$home/games")"
[ "$(stat -c %U "$home/games/shot.bmp")" = "$player" ] || fail "the snapshot is not the player's"
echo "test-deb: as $player, erzfront --record game.sim wrote $recording, and --replay played it, with a snapshot added"

DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -q erzfront >"$work/apt-purge.log" 2>&1 ||
  { cat "$work/apt-purge.log"; fail "apt-get purge failed"; }
installed=0
if dpkg -L erzfront >/dev/null 2>&1; then fail "dpkg still knows files of erzfront"; fi
snapshot >"$work/after"
if ! diff "$work/before" "$work/after"; then
  fail "the purge left the differences above"
fi
for place in /usr/share/erzfront /usr/lib/erzfront /usr/games/erzfront; do
  [ ! -e "$place" ] || fail "the purge left $place"
done
echo "test-deb: purged, nothing left behind"
