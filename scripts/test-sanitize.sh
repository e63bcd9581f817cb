#!/usr/bin/env bash
# Builds every test with AddressSanitizer and UndefinedBehaviorSanitizer and
# runs them; any report fails the run. Ends with the test runner's summary.
# Sourced (as scripts/stress-tests.sh does), it only defines
# sanitizer_environment, which exports what the sanitized tests run with.
set -euo pipefail

sanitizer_environment() {
    local root="$1"
    export ASAN_OPTIONS="abort_on_error=1:detect_stack_use_after_return=1"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    export LSAN_OPTIONS="suppressions=$root/tests/sanitizer/lsan.supp:print_suppressions=0"
}

if [ "${BASH_SOURCE[0]}" != "$0" ]; then
    return 0
fi

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
build="$root/build-sanitize"
# Line tables only (-g1): a sanitizer's report still names the file and line
# of every frame, and the build takes a sixth less time than with full -g.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG=-g1 -DERZFRONT_TESTS=ON \
  -DERZFRONT_SANITIZE=address,undefined >/dev/null
cmake --build "$build" -j"$(nproc)"
sanitizer_environment "$root"
cd "$build"
ctest --output-on-failure -j"$(nproc)"
