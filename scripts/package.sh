#!/usr/bin/env bash
# Builds the packages: the Linux .deb (build/packages/), then the Windows
# zip and NSIS installer (build-windows/packages/) from the cross build of
# scripts/build-windows.sh. Installs what is missing, as scripts/setup.sh
# does. Release builds of the programs alone, no tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The .deb's dependencies are found by dpkg-shlibdeps (dpkg-dev), and CPack
# looks at the programs with file first.
"$root/scripts/setup.sh" dpkg-dev file

# Runs cpack in the build folder; its output goes to a log shown on failure.
make_packages() {
  local build="$1"
  shift
  rm -rf "$build/packages"
  if ! (cd "$build" && cpack "$@") >"$build/cpack.log" 2>&1; then
    cat "$build/cpack.log" >&2
    echo "package: cpack $* failed in $build" >&2
    exit 1
  fi
  ls -l "$build"/packages/erzfront*
}

# The build folder of scripts/play.sh: the same configuration, so either
# reuses what the other built.
build="$root/build"
# Debian keeps the programs of games in /usr/games.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DERZFRONT_TESTS=OFF \
  -DERZFRONT_INSTALL_BINDIR=games >/dev/null
cmake --build "$build" -j"$(nproc)" --target erzfront
make_packages "$build" -G DEB
# The folder is scripts/play.sh's too: an install from it keeps the usual bin/.
cmake -S "$root" -B "$build" -DERZFRONT_INSTALL_BINDIR=bin >/dev/null

# The Windows cross build's folder, with the tests configured but only the
# programs built; cpack builds nothing more.
"$root/scripts/build-windows.sh"
make_packages "$root/build-windows" -G "ZIP;NSIS"

# The web build's site as one zip with index.html at its top, ready to upload
# to a game-hosting site as it is; the licence texts ride along in licences/.
"$root/scripts/build-web.sh"
web="$root/build-web"
version="$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$web/CMakeCache.txt")"
rm -rf "$web/packages" "$web/zip"
mkdir -p "$web/packages" "$web/zip/licences"
cp "$web"/web/* "$web/zip/"
cp "$root/LICENSE" "$web/zip/licences/Erzfront.txt"
cp "$root"/licences/* "$web/zip/licences/"
# SDL2 is linked into erzfront.wasm; its licence comes with the SDL2 built for it.
sdl2="$(sed -n 's/^ERZFRONT_SDL2_PREFIX:PATH=//p' "$web/CMakeCache.txt")"
cp "$sdl2/share/licenses/SDL2/LICENSE.txt" "$web/zip/licences/SDL2.txt"
(cd "$web/zip" && cmake -E tar cf "$web/packages/erzfront-$version-web.zip" --format=zip -- *)
ls -l "$web"/packages/erzfront*
