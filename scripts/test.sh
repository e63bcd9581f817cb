#!/usr/bin/env bash
# Sets up, builds everything and runs every test; ends with the test runner's summary.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DERZFRONT_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
cd "$build"
# A test that fails is run once more before the run fails: the end-to-end
# tests drive real windows on Xvfb, where a loaded machine can lose a race
# with the X server (seen: an X error in the game as the error box closes).
# ctest's output names every test that needed the second run.
ctest --output-on-failure -j"$(nproc)" --repeat until-pass:2
