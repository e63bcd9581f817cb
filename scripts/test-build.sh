#!/usr/bin/env bash
# Configures and builds the test build in build-test/: Release, as the game
# ships, so the tests try what players run (and with no debug information it
# builds a fifth faster). Targets named as arguments are built alone, else
# everything. scripts/test.sh, test-windows.sh and test-web.sh all build
# through here, so none of them configures the folder differently and makes
# another build it again.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-test"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DERZFRONT_TESTS=ON >/dev/null
cmake --build "$build" -j"$(nproc)" ${1:+--target "$@"}
