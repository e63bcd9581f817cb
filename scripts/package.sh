#!/usr/bin/env bash
# Builds the packages: the Linux .deb (build/packages/) and, where the Windows
# cross build is available, the Windows zip and NSIS installer
# (build-windows/packages/). Installs what is missing, as scripts/setup.sh
# does. Release builds of the game alone, no tests.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"

# The build folder of scripts/play.sh: the same configuration, so either
# reuses what the other built.
build="$root/build"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DERZFRONT_TESTS=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target erzfront
rm -f "$build"/packages/erzfront_*.deb
(cd "$build" && cpack -G DEB >/dev/null)
ls -l "$build"/packages/erzfront_*.deb
