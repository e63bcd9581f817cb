#!/usr/bin/env bash
# Measures what an idle game costs at a display, natively: builds the SDL2
# game in Release (in build-bench; ERZFRONT_GAME names another build to use),
# runs it under Xvfb (1024 x 768 x 24) from temporary copies of data/ with a
# state folder of its own, and reports for each level
#   - wake-ups a second: voluntary context switches of all the program's
#     threads (/proc/PID/task/*/status),
#   - CPU: the time the program ran (/proc/PID/schedstat, every thread) as a
#     share of one core,
#   - how fast the kept game grows, in bytes an idle hour,
# each over RUN_SECONDS (default 60) from WARM_SECONDS (default 20) after start.
# Levels: the shipped one as loaded, and the shipped one with three power
# plants in the level file, which pay together.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
run_seconds="${RUN_SECONDS:-60}"
warm_seconds="${WARM_SECONDS:-20}"
game="${ERZFRONT_GAME:-}"
if [ -z "$game" ]; then
    "$root/scripts/setup.sh"
    build="$root/build-bench"
    mkdir -p "$build"
    if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DERZFRONT_BENCH=ON \
            -DERZFRONT_TESTS=OFF &&
           cmake --build "$build" -j2 --target erzfront; } >"$build/idle-build.log" 2>&1; then
        cat "$build/idle-build.log" >&2
        exit 2
    fi
    game="$build/erzfront"
fi

work="$(mktemp -d /tmp/erzfront-idle-XXXXXX)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=("$!")
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$work/display")"

# Voluntary context switches of every thread of the process.
switches() {
    cat /proc/"$1"/task/*/status 2>/dev/null |
        awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n + 0 }'
}

# Nanoseconds the process's threads have run.
run_ns() {
    cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ n += $1 } END { printf "%d\n", n }'
}

# The kept games' bytes in the state folder.
kept_bytes() {
    find "$1" -type f -printf '%s\n' 2>/dev/null | awk '{ n += $1 } END { print n + 0 }'
}

# Runs the game in folder $1 and prints: wake-ups a second, % of a core,
# kept bytes an hour.
measure() {
    local folder="$1" state="$1/state" pid s0 s1 c0 c1 k0 k1
    mkdir -p "$state"
    (cd "$folder" && XDG_STATE_HOME="$state" exec "$game" >>"$work/game.log" 2>&1) &
    pid="$!"
    pids+=("$pid")
    sleep "$warm_seconds"
    [ -e "/proc/$pid" ] || { tail -n 20 "$work/game.log" >&2; exit 2; }
    s0="$(switches "$pid")"; c0="$(run_ns "$pid")"; k0="$(kept_bytes "$state")"
    sleep "$run_seconds"
    s1="$(switches "$pid")"; c1="$(run_ns "$pid")"; k1="$(kept_bytes "$state")"
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    awk -v s="$((s1 - s0))" -v c="$((c1 - c0))" -v k="$((k1 - k0))" -v t="$run_seconds" \
        'BEGIN { printf "%.2f %.3f %.0f\n", s / t, c / (t * 1e9) * 100, k * 3600 / t }'
}

mkdir -p "$work/shipped" "$work/plants"
cp "$root"/data/* "$work/shipped/"
cp "$root"/data/* "$work/plants/"
# Three power plants in free building slots, read with the level: their
# counters start together, so they pay in the same tick.
python3 - "$work/plants/lev1.dat" <<'EOF'
import sys
path = sys.argv[1]
text = open(path, 'rb').read().decode('latin-1')
end = '\r\n' if '\r\n' in text else '\n'
lines = text.split(end)
extra = ['en', '4', '700', '300', 'en', '5', '760', '400', 'en', '6', '820', '500']
at = 2
lines[at:at] = extra
open(path, 'wb').write(end.join(lines).encode('latin-1'))
EOF

printf '%-40s %-14s %-14s %s\n' "level (idle)" "wake-ups/s" "% of a core" "kept bytes/hour"
read -r w c k <<<"$(measure "$work/shipped")"
printf '%-40s %-14s %-14s %s\n' "shipped, as loaded" "$w" "$c" "$k"
read -r w c k <<<"$(measure "$work/plants")"
printf '%-40s %-14s %-14s %s\n' "three power plants paying together" "$w" "$c" "$k"
