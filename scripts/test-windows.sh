#!/usr/bin/env bash
# Tests the Windows build under Wine (64-bit), as CI runs them:
#   1. scripts/build-windows.sh (set-up, SDL2 for Windows, the programs), then
#      every portable test cross-built in build-windows/ and run by ctest
#      through Wine, each test program once;
#   2. the end-to-end tests of the real erzfront.exe under Wine on Xvfb,
#      compared with the Linux simulator: a Linux test program
#      (wine_e2e_tests, built in build-test/ as scripts/test.sh builds) that
#      starts the Windows game through wine.
# Wine runs in a prefix of its own (build-windows/wine-prefix, made once by
# scripts/wine-prefix.sh), with a persistent wineserver for each of the two
# parts. Ends with both summaries; fails when any test fails.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$root/build-windows"
linux_build="$root/build-test"

"$root/scripts/build-windows.sh"

logs="$build/wine-logs"
source "$root/scripts/wine-prefix.sh"
wine_prefix_start "$build/wine-prefix" "$logs"
trap wine_prefix_stop EXIT
# The desktop process without a display: the tests below get Wine's null
# graphics driver.
DISPLAY="" wineboot >>"$logs/wineboot.log" 2>&1

# 1. The portable tests: everything but the end-to-end ones, which need an X
# server. They see no display: the SDL tests use SDL's offscreen driver.
echo "Building the Windows tests"
DISPLAY="" cmake --build "$build" -j"$(nproc)" >"$logs/build-tests.log" 2>&1 ||
    { tail -n 40 "$logs/build-tests.log" >&2; exit 2; }
unit_status=0
(cd "$build" && DISPLAY="" ctest --output-on-failure -j"$(nproc)") || unit_status=$?

# 2. The real game under Wine, driven and compared on Xvfb.
echo "Building the Wine end-to-end tests"
"$root/scripts/test-build.sh" wine_e2e_tests erzfront-sim >"$logs/build-e2e.log" 2>&1 ||
    { tail -n 40 "$logs/build-e2e.log" >&2; exit 2; }
# Wine's desktop process chooses the graphics driver for every program that
# comes after it: the one of the tests above has none. A new server starts a
# desktop on the game's display.
wine_prefix_restart "$logs"
e2e_status=0
(cd "$linux_build/tests/e2e" &&
 ERZFRONT_WINDOWS_GAME="$build/erzfront.exe" ./wine_e2e_tests >"$logs/e2e.log" 2>&1) ||
    e2e_status=$?
grep -E '^\[  (PASSED|FAILED) |^\[==========\]' "$logs/e2e.log" || true
if [ "$e2e_status" -ne 0 ]; then
    echo "The Wine end-to-end tests failed; their output is in $logs/e2e.log" >&2
    grep -B2 -A12 'Failure' "$logs/e2e.log" | head -n 80 >&2 || true
fi

[ "$unit_status" -eq 0 ] && [ "$e2e_status" -eq 0 ]
