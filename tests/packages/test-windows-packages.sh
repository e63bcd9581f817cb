#!/usr/bin/env bash
# Tests the Windows packages under Wine, in a fresh Wine prefix of its own, on
# $DISPLAY (with $XWINDOW, the window tool):
# - the zip, unpacked: its files, and erzfront.exe started from another
#   folder and from its own (as a double click in Explorer starts it), which
#   finds its data beside itself;
# - the NSIS installer, run silently: the files, the Start-menu shortcut
#   (working in the install folder) and the uninstall key it makes, the game
#   started by that shortcut, then the uninstaller run silently, which must
#   leave no file, shortcut or registry key behind.
# Usage: test-windows-packages.sh erzfront-VERSION-windows-x64.zip erzfront-VERSION-windows-x64.exe
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
zip="$(readlink -f "$1")"
installer="$(readlink -f "$2")"
source "$root/tests/packages/game-window.sh"

source "$root/scripts/wine-prefix.sh"

work="$(mktemp -d)"
wine_prefix_environment "$work/prefix"
cleanup() {
  wine_prefix_stop
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "test-windows-packages: $*" >&2
  exit 1
}

# Runs a Windows program; its output goes to the log file, never a pipe.
run_wine() {
  local log="$1"
  shift
  wine "$@" >>"$log" 2>&1 || { cat "$log" >&2; fail "wine $* failed"; }
}

# Whether a game started in this prefix still runs.
game_runs() {
  local pid
  for pid in $(pgrep -f 'erzfront\.exe'); do
    if { tr '\0' '\n' <"/proc/$pid/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX"; then
      return 0
    fi
  done
  return 1
}

# The game's files: the program, the README with docs/ beside it, the licence texts
# (the game's, those of licences/, and of what is linked into the program:
# SDL2 and the MinGW-w64 runtime) and the shipped data, file for file.
check_files() {
  local folder="$1"
  local file
  for file in erzfront.exe README.md licences/SDL2.txt licences/MinGW-w64.txt; do
    [ -f "$folder/$file" ] || fail "no $file in $folder"
  done
  [ ! -e "$folder/Erzfront.cmd" ] || fail "a launcher Erzfront.cmd in $folder"
  grep -q 'Sam Lantinga' "$folder/licences/SDL2.txt" || fail "licences/SDL2.txt is not SDL2's licence"
  grep -q 'winpthreads' "$folder/licences/MinGW-w64.txt" ||
    fail "licences/MinGW-w64.txt does not cover winpthreads"
  cmp "$root/LICENSE" "$folder/LICENSE.txt" || fail "LICENSE.txt is not the game's licence"
  for file in "$root"/licences/*; do
    cmp "$file" "$folder/licences/$(basename "$file")" || fail "licence $(basename "$file") differs in $folder"
  done
  for file in "$root"/data/*; do
    cmp "$file" "$folder/data/$(basename "$file")" || fail "data file $(basename "$file") differs in $folder"
  done
  for file in "$root"/docs/*; do
    cmp "$file" "$folder/docs/$(basename "$file")" || fail "docs/$(basename "$file") differs in $folder"
  done
}

# Starts the game by the command in the (Unix) folder, checks its windows and
# closes it.
play() {
  local what="$1"
  local folder="$2"
  shift 2
  (cd "$folder" && wine "$@") >"$work/game.log" 2>&1 &
  local window
  window="$(expect_game_window "$work/game.log" game_runs)" || fail "the game from $what did not start"
  close_game "$window" game_runs || fail "the game from $what did not close"
  wait
}

echo "test-windows-packages: a fresh Wine prefix"
# The game started first puts Wine's desktop on $DISPLAY.
wine_prefix_start "$work/prefix" "$work" || fail "no Wine prefix"
drive_c="$WINEPREFIX/drive_c"

echo "test-windows-packages: the zip"
mkdir "$drive_c/unpacked"
(cd "$drive_c/unpacked" && cmake -E tar xf "$zip")
top="$(basename "$zip" .zip)"
[ -d "$drive_c/unpacked/$top" ] || fail "the zip holds no folder $top"
check_files "$drive_c/unpacked/$top"
play "erzfront.exe from another folder" "$work" "C:\\unpacked\\$top\\erzfront.exe"
play "erzfront.exe from its own folder" "$drive_c/unpacked/$top" "C:\\unpacked\\$top\\erzfront.exe"

# Where an installer leaves traces: the program folders, both Start menus and
# the registry's software keys with the uninstall entries.
uninstallKey='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall'
snapshot() {
  (cd "$drive_c" && find "Program Files" ProgramData/Microsoft/Windows/Start\ Menu \
    users/*/AppData/Roaming/Microsoft/Windows/Start\ Menu | sort)
  local key
  for key in 'HKLM\Software' 'HKCU\Software' "$uninstallKey"; do
    wine reg query "$key" 2>&1 | tr -d '\r'
  done
}
snapshot >"$work/before"

echo "test-windows-packages: the installer, silently"
run_wine "$work/install.log" "$installer" /S
folder="$drive_c/Program Files/Erzfront"
check_files "$folder"
[ -f "$folder/Uninstall.exe" ] || fail "no uninstaller"
shortcut="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Erzfront/Erzfront.lnk"
[ -f "$shortcut" ] || fail "no Start-menu shortcut $shortcut"
# The shortcut's strings: its target's path and its working directory.
strings -el "$shortcut" | tr -d '\r' >"$work/shortcut"
grep -qxF 'C:\Program Files\Erzfront' "$work/shortcut" ||
  { cat "$work/shortcut"; fail "the shortcut does not start the game in its install folder"; }
# The second shortcut continues the game played last.
continued="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Erzfront/Erzfront – Weiterspielen.lnk"
[ -f "$continued" ] || fail "no Start-menu shortcut $continued"
strings -el "$continued" | tr -d '\r' >"$work/continued"
grep -qxF -- '--continue' "$work/continued" ||
  { cat "$work/continued"; fail "the shortcut Weiterspielen does not give --continue"; }
grep -qxF 'C:\Program Files\Erzfront' "$work/continued" ||
  { cat "$work/continued"; fail "the shortcut Weiterspielen does not start the game in its install folder"; }
# The third plays in English.
english="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Erzfront/Erzfront (English).lnk"
[ -f "$english" ] || fail "no Start-menu shortcut $english"
strings -el "$english" | tr -d '\r' >"$work/english"
grep -qxF -- '--language en' "$work/english" ||
  { cat "$work/english"; fail "the shortcut Erzfront (English) does not give --language en"; }
grep -qxF 'C:\Program Files\Erzfront' "$work/english" ||
  { cat "$work/english"; fail "the shortcut Erzfront (English) does not start the game in its install folder"; }
wine reg query "$uninstallKey\\Erzfront" /v UninstallString >"$work/key" 2>&1 ||
  { cat "$work/key"; fail "no uninstall key"; }

play "the Start-menu shortcut" "$work" start 'C:\ProgramData\Microsoft\Windows\Start Menu\Programs\Erzfront\Erzfront.lnk'

echo "test-windows-packages: the uninstaller, silently"
# It runs on as a copy of itself in the temporary folder, so its end shows
# as the install folder's.
run_wine "$work/uninstall.log" 'C:\Program Files\Erzfront\Uninstall.exe' /S
for _ in $(seq 120); do
  [ -e "$folder" ] || break
  sleep 0.5
done
if [ -e "$folder" ]; then
  find "$folder" >&2
  fail "the uninstaller left the files above"
fi
snapshot >"$work/after"
if ! diff "$work/before" "$work/after"; then
  fail "the uninstaller left the differences above"
fi
echo "test-windows-packages: installed, started, uninstalled, nothing left behind"
