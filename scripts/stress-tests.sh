#!/usr/bin/env bash
# The proof that the tests hold without retries: runs the already-built test
# suites N times in a row (20 by default) as the test commands run them, at
# -j$(nproc), with two busy processes beside them taking a core each, and
# stops at the first failure, naming it. Prints the time each round took and
# the whole run.
#
#   scripts/stress-tests.sh [N] [plain|sanitize]...
#
# The suites: plain is build-test/ (scripts/test.sh builds it), sanitize is
# build-sanitize/ (scripts/test-sanitize.sh), run with the same sanitizer
# settings; both by default. Each round's output is kept in the suite's
# build folder as stress.log; a failure leaves it there for reading.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# shellcheck source=test-sanitize.sh
source "$root/scripts/test-sanitize.sh"

rounds="${1:-20}"
if ! [[ "$rounds" =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: scripts/stress-tests.sh [N] [plain|sanitize]..." >&2
    exit 2
fi
shift || true
suites=("$@")
[ ${#suites[@]} -gt 0 ] || suites=(plain sanitize)

# A suite's build folder.
suite_folder() {
    if [ "$1" = sanitize ]; then
        echo "$root/build-sanitize"
    else
        echo "$root/build-test"
    fi
}

for suite in "${suites[@]}"; do
    case "$suite" in
    plain | sanitize) ;;
    *) echo "stress-tests: unknown suite '$suite' (plain or sanitize)" >&2; exit 2 ;;
    esac
    if [ ! -f "$(suite_folder "$suite")/CTestTestfile.cmake" ]; then
        echo "stress-tests: $(suite_folder "$suite") holds no built tests;" \
            "run scripts/test.sh or scripts/test-sanitize.sh first" >&2
        exit 2
    fi
done

# Two processes that keep a core busy each, as other work on the machine would.
busy=()
stop_busy() {
    local pid
    for pid in "${busy[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
}
trap stop_busy EXIT
for _ in 1 2; do
    yes >/dev/null &
    busy+=("$!")
done

# Runs one suite once; on failure names the tests that failed.
run_suite() {
    local suite="$1" folder log status=0
    folder="$(suite_folder "$suite")"
    log="$folder/stress.log"
    (
        [ "$suite" = sanitize ] && sanitizer_environment "$root"
        cd "$folder" && ctest --output-on-failure -j"$(nproc)"
    ) >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        echo "round $round, $suite suite: FAILED (ctest status $status); its output is in $log" >&2
        sed -n '/The following tests FAILED/,$p' "$log" >&2
        return 1
    fi
    grep -E '^[0-9]+% tests passed' "$log" || true
}

started=$SECONDS
for ((round = 1; round <= rounds; round++)); do
    round_started=$SECONDS
    for suite in "${suites[@]}"; do
        suite_started=$SECONDS
        if ! run_suite "$suite"; then
            echo "Stopped after $((SECONDS - started)) s, in round $round of $rounds." >&2
            exit 1
        fi
        echo "round $round, $suite suite: $((SECONDS - suite_started)) s"
    done
    echo "round $round of $rounds passed in $((SECONDS - round_started)) s"
done
echo "All $rounds rounds (${suites[*]}) passed in $((SECONDS - started)) s."
