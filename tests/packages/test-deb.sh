#!/usr/bin/env bash
# Installs the .deb through apt, checks what it put where, starts the game
# from its installed launcher on $DISPLAY (with $XWINDOW, the window tool),
# closes it, purges the package and checks that nothing of it is left.
# Usage: test-deb.sh erzfront_VERSION_ARCH.deb
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
deb="$(readlink -f "$1")"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
work="$(mktemp -d)"
installed=0
game=""
cleanup() {
  if [ -n "$game" ]; then kill "$game" 2>/dev/null || true; fi
  if [ "$installed" -eq 1 ]; then
    DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -qq erzfront >/dev/null 2>&1 || true
  fi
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
  local places=(/usr/bin/erzfront /usr/lib/erzfront /usr/share/erzfront /usr/share/doc/erzfront
    /usr/share/applications /usr/share/icons/hicolor /usr/share/pixmaps)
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
for file in /usr/lib/erzfront/erzfront /usr/bin/erzfront; do
  [ -x "$file" ] || fail "$file is not an executable"
done
for file in "$root"/data/*; do
  cmp "$file" "/usr/share/erzfront/$(basename "$file")" || fail "data file $(basename "$file") differs"
done
grep -qx 'Exec=/usr/bin/erzfront' /usr/share/applications/erzfront.desktop ||
  fail "the desktop entry does not start /usr/bin/erzfront"
for file in /usr/share/icons/hicolor/48x48/apps/erzfront.xpm /usr/share/pixmaps/erzfront.xpm; do
  [ -f "$file" ] || fail "no icon $file"
done
# The copyright file holds every licence text: the game's and those of
# licences/ (the font's).
copyright="$(cat /usr/share/doc/erzfront/copyright)"
for file in "$root/LICENSE" "$root"/licences/*; do
  [[ "$copyright" == *"$(cat "$file")"* ]] || fail "the copyright file lacks $(basename "$file") in full"
done
depends="$(dpkg-query -W -f='${Depends}' erzfront)"
case "$depends" in
  *libsdl2-2.0-0*) ;;
  *) fail "the dependencies name no SDL2 (shlibdeps?): $depends" ;;
esac

# Started by its installed launcher from elsewhere, as a menu does: the main
# window comes up, no error box beside it (the data was found), and the game
# keeps running until its main window is closed, then ends without an error.
source "$root/tests/packages/game-window.sh"
(cd / && exec /usr/bin/erzfront) >"$work/game.log" 2>&1 &
game=$!
game_runs() { kill -0 "$game" 2>/dev/null; }
window="$(expect_game_window "$work/game.log" game_runs)" || fail "the installed game did not start"
close_game "$window" game_runs || fail "the game did not close"
status=0
wait "$game" || status=$?
game=""
[ "$status" -eq 0 ] || { cat "$work/game.log"; fail "the game ended with status $status"; }
echo "test-deb: the installed game started, showed its main window and closed"

DEBIAN_FRONTEND=noninteractive $sudo apt-get purge -y -q erzfront >"$work/apt-purge.log" 2>&1 ||
  { cat "$work/apt-purge.log"; fail "apt-get purge failed"; }
installed=0
if dpkg -L erzfront >/dev/null 2>&1; then fail "dpkg still knows files of erzfront"; fi
snapshot >"$work/after"
if ! diff "$work/before" "$work/after"; then
  fail "the purge left the differences above"
fi
echo "test-deb: purged, nothing left behind"
