#!/usr/bin/env bash
# Builds the benchmarks in Release (in build-bench) and prints one table: each
# operation's median time beside that of a plain memcpy of the bytes it must
# move, measured in the same run, and their ratio. Extra arguments go to the
# benchmark program (Google Benchmark flags, e.g. --benchmark_filter=Timer1).
# The per-repetition figures go to build-bench/bench.log. Exits with 1 when
# an operation misses its target ratio.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-bench"
log="$build/bench.log"
mkdir -p "$build"
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DERZFRONT_BENCH=ON \
        -DERZFRONT_TESTS=OFF &&
       cmake --build "$build" -j2 --target erzfront-bench; } >"$log" 2>&1; then
    cat "$log" >&2
    exit 2
fi
exec "$build/bench/erzfront-bench" "$@" 2>>"$log"
