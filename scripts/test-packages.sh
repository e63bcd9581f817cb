#!/usr/bin/env bash
# Builds the packages (scripts/package.sh) and tests each by installing it:
# the .deb checked by lintian, desktop-file-validate and appstreamcli, then
# installed through apt, played and replayed by a normal user from a folder
# of their own on a virtual X display, then purged; the Windows zip and
# installer under Wine, the game started from each, then uninstalled.
# Nothing may be left behind. Needs root or sudo (for apt).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/package.sh"
# What packagers check a .deb with, and man to show the manual page.
"$root/scripts/setup.sh" lintian appstream man-db

work="$(mktemp -d)"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then kill "$xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

# The window tool the tests share, and a display of their own.
export XWINDOW="$work/xwindow"
c++ -std=c++20 -O1 -o "$XWINDOW" "$root/tests/packages/xwindow.cpp" -lX11
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || { cat "$work/xvfb.log"; echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$work/display")"

"$root/tests/packages/test-deb.sh" "$root/build/packages"/erzfront_*.deb
windows="$root/build-windows/packages"
"$root/tests/packages/test-windows-packages.sh" "$windows"/erzfront-*.zip "$windows"/erzfront-*.exe
echo "test-packages: all packages passed"
