#!/usr/bin/env bash
# Sets up, builds everything and runs every test; ends with the test runner's summary.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
"$root/scripts/test-build.sh"
cd "$root/build-test"
ctest --output-on-failure -j"$(nproc)"
