#!/usr/bin/env bash
# Installs what building, playing and testing Erzfront need on Debian, when it
# is missing: as root directly, otherwise through sudo. Packages named as
# arguments are installed with them (the Windows build adds its cross tools).
set -euo pipefail

# FreeType and DejaVu Sans Condensed (fonts-dejavu-extra) serve only the art
# program, which rasterises the game's glyphs, and its test that a fresh run
# equals the committed files; the game itself needs no font at all.
packages=(
  build-essential cmake pkg-config clang
  libsdl2-dev libfreetype-dev fonts-dejavu-extra
  googletest libgtest-dev libbenchmark-dev
  xvfb xdotool imagemagick netpbm x11-utils libx11-dev libxfixes-dev libxtst-dev desktop-file-utils
  nsis gettext python3
  "$@"
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

sudo=""
if [ "$(id -u)" -ne 0 ]; then
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq "${missing[@]}"
