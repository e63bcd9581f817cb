#!/usr/bin/env bash
# The page's tests: builds the site (scripts/build-web.sh) and the Linux
# simulator (build-test/erzfront-sim) from this checkout, serves build-web/web/
# from 127.0.0.1 on a free port and drives Debian's headless Chromium over
# the DevTools protocol, Firefox ESR over WebDriver BiDi and WebKitGTK
# through WebKitWebDriver on Xvfb (tests/web/web_test.py, Debian's Python,
# standard library only), each check against the simulator. Extra arguments name the
# tests to run (all by default). Exits non-zero on any failure; the last line
# says how many passed and failed. Screenshots of failing pages go to
# build-web/test-shots/.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/build-web.sh"
# The other engines the page is tried in (Chromium comes with the build).
"$root/scripts/setup.sh" firefox-esr webkit2gtk-driver xvfb

# The simulator of the README's test build (scripts/test.sh), which CI has
# built already.
build="$root/build-test"
mkdir -p "$build"
"$root/scripts/test-build.sh" erzfront-sim >"$build/web-sim.log" 2>&1 ||
    { tail -n 40 "$build/web-sim.log" >&2; exit 2; }

shots="$root/build-web/test-shots"
rm -rf "$shots"
ERZFRONT_WEB_SHOTS="$shots" /usr/bin/python3 "$root/tests/web/web_test.py" \
    "$root/build-web/web" "$build/erzfront-sim" "$root/data" "$@"
