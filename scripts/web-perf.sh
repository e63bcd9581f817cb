#!/usr/bin/env bash
# The web build's figures for the README (a benchmark, not a test): transfer
# size raw and gzipped, time to the first frame beside an empty SDL2 page
# built the same way, the idle renderer's CPU (20 s after the first frame,
# and once the browser is done optimising), and a movement tick
# with 200 moving units and a full map redraw in the browser beside the
# native Release build. Builds the site and the benchmarks' pages
# (scripts/build-web.sh) and the native benchmark (build-bench, Release),
# then measures in Debian's headless Chromium (bench/web/web_perf.py).
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

"$root/scripts/build-web.sh" erzfront-web-bench erzfront-empty-page

native="$root/build-bench"
mkdir -p "$native"
if ! { cmake -S "$root" -B "$native" -DCMAKE_BUILD_TYPE=Release -DERZFRONT_BENCH=ON \
        -DERZFRONT_TESTS=OFF &&
       cmake --build "$native" -j2 --target erzfront-web-bench; } >"$native/web-bench.log" 2>&1; then
    cat "$native/web-bench.log" >&2
    exit 2
fi
exec /usr/bin/python3 "$root/bench/web/web_perf.py" "$root/build-web" "$native/bench/erzfront-web-bench"
