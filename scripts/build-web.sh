#!/usr/bin/env bash
# Builds the game for the web on Debian: the site in build-web/web/ (index.html,
# erzfront.js, erzfront.wasm, erzfront.data and the page's icon), static files
# that any web server can serve. Installs what is missing first (as
# scripts/setup.sh does: as root, or through sudo), then SDL2 for the web from
# Debian's source package (once per machine, SDL2 version and build options;
# scripts/sdl2-web.sh), then compiles with Debian's Emscripten
# (cmake/Emscripten.cmake holds the flags).
#
# Extra arguments name more targets to build in build-web (the benchmarks'
# pages, for scripts/web-perf.sh).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-web"

"$root/scripts/setup.sh" emscripten dpkg-dev chromium

# Debian's emcc runs on Debian's Node and Python: the node on the PATH may be
# another one without Debian's Node modules (emcc needs acorn from them), and
# the python3 on the PATH may be another interpreter.
node_modules="$(dpkg -L node-acorn 2>/dev/null | grep -m1 -E '/node_modules$|/nodejs$' || true)"
export NODE_PATH="${node_modules:-/usr/share/nodejs}${NODE_PATH:+:$NODE_PATH}"
export EMSDK_PYTHON=/usr/bin/python3

sdl2="$("$root/scripts/sdl2-web.sh")"

mkdir -p "$build"
if ! emcmake cmake -S "$root" -B "$build" \
        -DERZFRONT_SDL2_PREFIX="$sdl2" \
        -DCMAKE_BUILD_TYPE=Release \
        -DERZFRONT_TESTS=OFF -DERZFRONT_BENCH=ON >"$build/configure.log" 2>&1; then
    cat "$build/configure.log" >&2
    exit 2
fi
cmake --build "$build" -j"$(nproc)" --target erzfront "$@"
echo "Built the site in $build/web"
