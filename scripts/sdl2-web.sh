#!/usr/bin/env bash
# Builds SDL2 for the web with Debian's Emscripten, static only and without
# the parts the game does not use, from Debian's own source package: the
# version the Linux build links (libsdl2-dev's source), else the newest the
# machine's apt sources offer. Prints the folder it is installed in on
# standard output.
#
# The result is kept outside the clone, in
# ${XDG_CACHE_HOME:-~/.cache}/erzfront/sdl2-web-VERSION-emEMCC-OPTIONS, named
# after the SDL2 version, the compiler's version and a checksum of the build
# options below, so a second run on the same machine only prints that folder
# (scripts/debian-source.sh, which builds it, as for Windows). Configuring
# takes minutes: every check CMake makes is a link with emcc. Needs dpkg-dev,
# cmake and emscripten (scripts/build-web.sh installs them), and the
# environment scripts/build-web.sh sets for emcc (NODE_PATH, EMSDK_PYTHON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=debian-source.sh
. "$root/scripts/debian-source.sh"

# Only what the game uses: video and events (the canvas, mouse, keys,
# cursors). No threads: the page runs in one.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_RENDER=OFF
    -DSDL_FILESYSTEM=OFF -DSDL_MISC=OFF
    -DSDL_VULKAN=OFF -DSDL_OPENGL=OFF -DSDL_OPENGLES=OFF
)
emcc_version="$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')"
[ -n "$emcc_version" ] || { echo "sdl2-web: emcc does not run" >&2; exit 2; }

# The game's build finds SDL2 through its pkg-config file, made relative here.
finish() {
    sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$1/lib/pkgconfig/sdl2.pc"
}

debian_source_sdl2 web "em$emcc_version" finish emcmake cmake -- "${options[@]}"
