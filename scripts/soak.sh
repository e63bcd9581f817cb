#!/usr/bin/env bash
# Builds the game and its hardening tests with AddressSanitizer and
# UndefinedBehaviorSanitizer, then runs them with the long soak: two hours of
# game time of seeded random play for each seed, every invariant checked after
# every event, beside the damaged-file table and the counts past the tables.
# ERZFRONT_SOAK_SEEDS="1 2 3" picks the seeds (default 1 to 5);
# ERZFRONT_SOAK_BUILD picks the build folder (default build-soak). Further
# arguments go to the test program, e.g. --gtest_filter='Soak.*'.
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${ERZFRONT_SOAK_BUILD:-$root/build-soak}

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DERZFRONT_SANITIZE=address,undefined \
    -DERZFRONT_TESTS=ON >/dev/null
cmake --build "$build" -j2 --target hardening_tests erzfront-sim

# The same sanitizer settings as the sanitizer test run.
export ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
cd "$build/tests"
started=$(date +%s)
status=0
ERZFRONT_SOAK=long ./hardening_tests "$@" || status=$?
echo "soak: $(($(date +%s) - started)) s, exit status $status"
exit "$status"
