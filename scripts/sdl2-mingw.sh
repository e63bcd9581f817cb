#!/usr/bin/env bash
# Builds SDL2 for 64-bit Windows with MinGW-w64, static only and without the
# parts the game does not use, from Debian's own source package: the version
# the Linux build links (libsdl2-dev's source), else the newest the machine's
# apt sources offer. Prints the folder it is installed in on standard output.
#
# The result is kept outside the clone, in
# ${XDG_CACHE_HOME:-~/.cache}/erzfront/sdl2-mingw-VERSION, so a second run on
# the same machine only prints that folder. The source comes from the
# machine's apt sources without changing its apt state
# (scripts/debian-source.sh). Needs dpkg-dev, cmake and the MinGW-w64
# compiler (scripts/build-windows.sh installs them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
cache_root="${XDG_CACHE_HOME:-$HOME/.cache}/erzfront"
package=libsdl2
# shellcheck source=debian-source.sh
. "$root/scripts/debian-source.sh"

log() {
    echo "sdl2-mingw: $*" >&2
}

work="$(mktemp -d /tmp/erzfront-sdl2-XXXXXX)"
trap 'rm -rf "$work"' EXIT
debian_source_init "$work"

# The version to build: the one the Linux build uses when its SDL2 is
# installed, so both builds are of the same source.
version="$(debian_source_installed libsdl2-dev)"
if [ -z "$version" ]; then
    version="$(debian_source_newest "$package")"
    [ -n "$version" ] || { cat "$work/apt-update.log" >&2; log "no source of $package found"; exit 2; }
fi
prefix="$cache_root/sdl2-mingw-${version//:/_}"
if [ -f "$prefix/lib/libSDL2.a" ]; then
    echo "$prefix"
    exit 0
fi

log "fetching the source of $package $version"
source_dir="$(debian_source_fetch "$package" "$version")" || {
    log "could not fetch $package $version"
    exit 2
}

log "building SDL2 $version for Windows (a few minutes, once per machine)"
# Only what the game uses: video, events, timers, threads and the message box.
if ! { cmake -S "$source_dir" -B "$work/build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwToolchain.cmake" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix.partial" \
        -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF \
        -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF \
        -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_RENDER=OFF \
        -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF &&
       cmake --build "$work/build" -j"$(nproc)" &&
       rm -rf "$prefix.partial" &&
       cmake --install "$work/build"; } >"$work/sdl2-build.log" 2>&1; then
    tail -n 40 "$work/sdl2-build.log" >&2
    log "the SDL2 build failed"
    exit 2
fi
# SDL's own pkg-config file links SDL2main, whose WinMain calls an SDL_main
# that the game does not have (its main stays main), and makes every program
# a windowed one. Ours links SDL2 with what it needs of Windows only; each
# program says itself whether it has a window or a console.
sdl_pc="$prefix.partial/lib/pkgconfig/sdl2.pc"
windows_libs="$(sed -n 's/^Libs: *//p' "$sdl_pc" | tr ' ' '\n' |
    grep -vxE -- '-L.*|-lmingw32|-mwindows|-lSDL2main|-lSDL2|' | awk '!seen[$0]++' | tr '\n' ' ')"
sdl_version="$(sed -n 's/^Version: *//p' "$sdl_pc")"
cat >"$sdl_pc" <<PC
prefix=\${pcfiledir}/../..
libdir=\${prefix}/lib
includedir=\${prefix}/include

Name: sdl2
Description: SDL2 for Windows, static, built from Debian's libsdl2 $version
Version: $sdl_version
Libs: -L\${libdir} -lSDL2 $windows_libs
Cflags: -I\${includedir}/SDL2 -DSDL_MAIN_HANDLED
PC
# SDL's CMake files and sdl2-config name the folder the build installed into.
rm -rf "$prefix.partial/lib/cmake" "$prefix.partial/bin"
# The finished folder appears at once, so an interrupted build is never taken
# for a cached one.
rm -rf "$prefix"
mv "$prefix.partial" "$prefix"
echo "$prefix"
