#!/usr/bin/env bash
# Builds SDL2 for 64-bit Windows with MinGW-w64, static only and without the
# parts the game does not use, from Debian's own source package: the version
# the Linux build links (libsdl2-dev's source), else the newest the machine's
# apt sources offer. Prints the folder it is installed in on standard output.
#
# The result is kept outside the clone, in
# ${XDG_CACHE_HOME:-~/.cache}/erzfront/sdl2-mingw-VERSION-gccGCC-OPTIONS,
# named after the SDL2 version, the cross compiler's version and a checksum
# of the build options below, so a second run on the same machine only prints
# that folder. The source comes from the machine's apt sources without
# changing its apt state (scripts/debian-source.sh, which builds it). Needs
# dpkg-dev, cmake and the MinGW-w64 compiler (scripts/build-windows.sh
# installs them).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=debian-source.sh
. "$root/scripts/debian-source.sh"

# Only what the game uses: video, events, timers, threads and the message box.
options=(
    -DCMAKE_BUILD_TYPE=Release
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    -DSDL_AUDIO=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF
    -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_LOCALE=OFF -DSDL_RENDER=OFF
    -DSDL_VULKAN=OFF -DSDL_OPENGLES=OFF
)
gcc_version="$(x86_64-w64-mingw32-g++ -dumpversion 2>/dev/null || true)"
[ -n "$gcc_version" ] || { echo "sdl2-mingw: x86_64-w64-mingw32-g++ does not run" >&2; exit 2; }

# SDL's own pkg-config file links SDL2main, whose WinMain calls an SDL_main
# that the game does not have (its main stays main), and makes every program
# a windowed one. Ours links SDL2 with what it needs of Windows only; each
# program says itself whether it has a window or a console.
finish() {
    local prefix="$1" version="$2"
    local sdl_pc="$prefix/lib/pkgconfig/sdl2.pc" windows_libs sdl_version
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
}

debian_source_sdl2 mingw "gcc$gcc_version" finish \
    cmake -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwToolchain.cmake" -- "${options[@]}"
