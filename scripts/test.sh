#!/usr/bin/env bash
# Sets up, builds everything and runs every test; ends with the test runner's summary.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-test"
# Built as the game ships (Release): the tests try what players run, and with
# no debug information the build takes a fifth less time. scripts/test-windows.sh
# and scripts/test-web.sh use this folder with the same options.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DERZFRONT_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
