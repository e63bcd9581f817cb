#!/usr/bin/env bash
# Builds the Windows game and simulator on Debian: build-windows/erzfront.exe
# and build-windows/erzfront-sim.exe, 64-bit, linked statically, needing no
# DLL beyond Windows' own. Installs what is missing first (as scripts/setup.sh
# does: as root, or through sudo), then SDL2 for Windows from Debian's source
# package (once per machine and SDL2 version; scripts/sdl2-mingw.sh), then
# cross-compiles with MinGW-w64 (cmake/MingwToolchain.cmake).
#
# The build folder is configured with the tests, which scripts/test-windows.sh
# builds and runs under Wine; this script builds the two programs only.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-windows"

# The Linux tools serve this build too: cmake, pkg-config, ImageMagick for the
# icon, GoogleTest's source, and libsdl2-dev, whose version is the one built.
"$root/scripts/setup.sh" g++-mingw-w64-x86-64-posix dpkg-dev wine wine64

sdl2="$("$root/scripts/sdl2-mingw.sh")"

mkdir -p "$build"
if ! cmake -S "$root" -B "$build" \
        -DCMAKE_TOOLCHAIN_FILE="$root/cmake/MingwToolchain.cmake" \
        -DERZFRONT_SDL2_PREFIX="$sdl2" \
        -DCMAKE_BUILD_TYPE=Release \
        -DERZFRONT_TESTS=ON \
        -DCMAKE_CROSSCOMPILING_EMULATOR=wine >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    exit 2
fi
cmake --build "$build" -j"$(nproc)" --target erzfront erzfront-sim
echo "Built $build/erzfront.exe and $build/erzfront-sim.exe"
