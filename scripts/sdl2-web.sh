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
# options below, so a second run on the same machine only prints that folder.
# Configuring takes minutes: every check CMake makes is a link with emcc.
# Needs dpkg-dev, cmake and emscripten (scripts/build-web.sh installs them),
# and the environment scripts/build-web.sh sets for emcc (NODE_PATH,
# EMSDK_PYTHON).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/erzfront"
package=libsdl2
# shellcheck source=debian-source.sh
. "$root/scripts/debian-source.sh"

log() {
    echo "sdl2-web: $*" >&2
}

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
options_sum="$(printf '%s\n' "${options[@]}" | cksum | cut -d' ' -f1)"
emcc_version="$(emcc --version 2>/dev/null | sed -n '1s/.* \([0-9][0-9.]*\).*/\1/p')"
[ -n "$emcc_version" ] || { log "emcc does not run"; exit 2; }

work="$(mktemp -d /tmp/erzfront-sdl2-web-XXXXXX)"
trap 'rm -rf "$work"' EXIT
debian_source_init "$work"

version="$(debian_source_installed libsdl2-dev)"
if [ -z "$version" ]; then
    version="$(debian_source_newest "$package")"
    [ -n "$version" ] || { cat "$work/apt-update.log" >&2; log "no source of $package found"; exit 2; }
fi
prefix="$cache_root/sdl2-web-${version//:/_}-em$emcc_version-$options_sum"
if [ -f "$prefix/lib/libSDL2.a" ]; then
    echo "$prefix"
    exit 0
fi

log "fetching the source of $package $version"
source_dir="$(debian_source_fetch "$package" "$version")" || {
    log "could not fetch $package $version"
    exit 2
}

log "building SDL2 $version for the web (about ten minutes, once per machine)"
if ! { emcmake cmake -S "$source_dir" -B "$work/build" "${options[@]}" \
        -DCMAKE_INSTALL_PREFIX="$prefix.partial" &&
       cmake --build "$work/build" -j"$(nproc)" &&
       rm -rf "$prefix.partial" &&
       cmake --install "$work/build"; } >"$work/sdl2-build.log" 2>&1; then
    tail -n 40 "$work/sdl2-build.log" >&2
    log "the SDL2 build failed"
    exit 2
fi
# SDL's CMake files and sdl2-config name the folder the build installed into;
# the game's build finds SDL2 through its pkg-config file, which is relative.
sed -i 's|^prefix=.*|prefix=${pcfiledir}/../..|' "$prefix.partial/lib/pkgconfig/sdl2.pc"
rm -rf "$prefix.partial/lib/cmake" "$prefix.partial/bin"
# The finished folder appears at once, so an interrupted build is never taken
# for a cached one.
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
echo "$prefix"
