#!/usr/bin/env bash
# Measures the real game at a display. Builds the SDL2 game in Release (in
# build-bench), runs it under Xvfb (1024 x 768 x 24) from temporary copies of
# data/ and reports:
#   - the time from exec to the first presented frame (the map pixels in the
#     window), the median of several starts;
#   - CPU use (user + system time from /proc/PID/stat, as a share of one core)
#     over a run with nothing moving (the shipped level), and over a run with
#     20 worker robots that are redrawn in every movement tick;
#   - the peak resident memory (VmHWM from /proc/PID/status) of each run.
# RUN_SECONDS (default 30) is the length of each CPU run, STARTS (default 5)
# the number of starts timed. Needs Xvfb and xdotool (scripts/setup.sh).
#
# With --windows it measures the Windows build (scripts/build-windows.sh) the
# same way, run by Wine in the prefix of scripts/test-windows.sh (made and
# started by scripts/wine-prefix.sh) with one persistent wineserver; besides
# the game's own process it reports what Wine's processes of that prefix
# (wineserver and its helpers) use meanwhile.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
run_seconds="${RUN_SECONDS:-30}"
starts="${STARTS:-5}"
windows=false
if [ "${1:-}" = "--windows" ]; then
    windows=true
fi
"$root/scripts/setup.sh"
build="$root/build-bench"
mkdir -p "$build"
targets=(erzfront-first-frame)
if ! $windows; then
    targets+=(erzfront)
fi
if ! { cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DERZFRONT_BENCH=ON \
        -DERZFRONT_TESTS=OFF &&
       cmake --build "$build" -j2 --target "${targets[@]}"; } \
        >"$build/display-build.log" 2>&1; then
    cat "$build/display-build.log" >&2
    exit 2
fi
game=("$build/erzfront")
probe="$build/bench/erzfront-first-frame"

work="$(mktemp -d /tmp/erzfront-display-XXXXXX)"
pids=()
cleanup() {
    for pid in "${pids[@]}"; do
        kill "$pid" 2>/dev/null || true
    done
    if $windows; then
        wine_prefix_stop
    fi
    rm -rf "$work"
}
trap cleanup EXIT

# The main window's client area and a point in the middle of its map pane,
# which shows the map once the first frame is presented.
window_size=(800 584)
pane_left=3
pane_top=22
map_point=(399 245)

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
pids+=("$!")
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 2; }
export DISPLAY=":$(head -n1 "$work/display")"

if $windows; then
    "$root/scripts/build-windows.sh" >"$work/build-windows.log" 2>&1 ||
        { cat "$work/build-windows.log" >&2; exit 2; }
    source "$root/scripts/wine-prefix.sh"
    wine_prefix_start "$root/build-windows/wine-prefix" "$work"
    # On the display: the desktop process it starts picks Wine's graphics
    # driver for every program after it, the X11 one only where there is X.
    wineboot >>"$work/wineboot.log" 2>&1
    game=("$(command -v wine)" "$root/build-windows/erzfront.exe")
fi

# Starts the game in folder $1 and waits for its first frame; sets game_pid,
# frame_ms, window_id, window_x and window_y.
start_game() {
    local line
    line="$(cd "$1" && "$probe" "${window_size[@]}" "${map_point[@]}" -- "${game[@]}" \
        2>>"$work/game.log")" || { tail -n 20 "$work/game.log" >&2; exit 2; }
    read -r game_pid frame_ms window_id window_x window_y <<<"$line"
    pids+=("$game_pid")
}

stop_game() {
    kill "$1" 2>/dev/null || true
    for _ in $(seq 50); do
        [ -e "/proc/$1" ] || return 0
        sleep 0.1
    done
}

# User + system clock ticks of a process, all its threads.
cpu_ticks() {
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$1/stat"
}

now_ns() {
    date +%s%N
}

# Wine's own processes of our prefix (the wineserver and the helpers it
# starts), the game excepted: programs of Wine's that carry the prefix.
wine_pids() {
    local dir pid
    for dir in /proc/[0-9]*; do
        pid="${dir#/proc/}"
        [ "$pid" = "$1" ] && continue
        case "$(readlink "$dir/exe" 2>/dev/null)" in
            /usr/lib/wine/*) ;;
            *) continue ;;
        esac
        tr '\0' '\n' <"$dir/environ" 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" &&
            echo "$pid"
    done
}

# User + system clock ticks of several processes; one that is gone counts 0.
sum_ticks() {
    local sum=0 pid ticks
    for pid in "$@"; do
        ticks="$(cpu_ticks "$pid" 2>/dev/null || echo 0)"
        sum=$((sum + ticks))
    done
    echo "$sum"
}

# The share of one core a process uses over the run, in per cent. For the
# Windows build a second figure follows: the share of Wine's processes.
cpu_share() {
    local ticks0 ticks1 t0 t1 wine=() wine0=0 wine1=0 hz
    if $windows; then
        mapfile -t wine < <(wine_pids "$1")
        wine0="$(sum_ticks "${wine[@]}")"
    fi
    ticks0="$(sum_ticks "$1")"
    t0="$(now_ns)"
    sleep "$run_seconds"
    ticks1="$(sum_ticks "$1")"
    t1="$(now_ns)"
    hz="$(getconf CLK_TCK)"
    awk -v d="$((ticks1 - ticks0))" -v hz="$hz" -v ns="$((t1 - t0))" \
        'BEGIN { printf "%.2f", 100 * d / hz / (ns / 1e9) }'
    if $windows; then
        wine1="$(sum_ticks "${wine[@]}")"
        awk -v d="$((wine1 - wine0))" -v hz="$hz" -v ns="$((t1 - t0))" \
            'BEGIN { printf " %.2f", 100 * d / hz / (ns / 1e9) }'
    fi
}

peak_mb() {
    awk '/^VmHWM:/ { printf "%.1f", $2 / 1024 }' "/proc/$1/status"
}

median() {
    tr ' ' '\n' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# A level with 20 worker robots, off their step grid of 4 pixels on both axes.
robot_place() {
    echo "$((102 + ($1 % 5) * 40)) $((150 + ($1 / 5) * 40))"
}
write_robot_level() {
    {
        printf '1500\r\n1500\r\nst\r\n1\r\n330\r\n230\r\nst\r\n2\r\n860\r\n120\r\n'
        printf 'st\r\n3\r\n420\r\n640\r\nhq\r\n1\r\n60\r\n60\r\n'
        for i in $(seq 0 19); do
            read -r x y <<<"$(robot_place "$i")"
            printf 'arrob\r\n%d\r\n%d\r\n%d\r\n' "$((i + 1))" "$x" "$y"
        done
    } >"$1/lev1.dat"
}

# Selects each robot with a left click on it and sends it with a right click
# to its own point far to the right. A robot comes to rest beside its target,
# which lies on the grid, and is redrawn in place in every tick from then on.
# The lowest robots go first, so no moving robot covers one still to be clicked.
drive_robots() {
    local commands=() i x y
    for i in $(seq 19 -1 0); do
        read -r x y <<<"$(robot_place "$i")"
        commands+=(mousemove "$((window_x + pane_left + x + 15))" "$((window_y + pane_top + y + 15))"
                   click 1 sleep 0.05
                   mousemove "$((window_x + pane_left + 600 + (i % 5) * 30))"
                             "$((window_y + pane_top + 250 + (i / 5) * 40))"
                   click 3 sleep 0.05)
    done
    xdotool "${commands[@]}"
}

# Whether the window's pixels change within a third of a second.
window_changes() {
    local before after
    before="$(import -silent -window "$window_id" rgb:- | md5sum)"
    sleep 0.3
    after="$(import -silent -window "$window_id" rgb:- | md5sum)"
    [ "$before" != "$after" ]
}

mkdir -p "$work/idle" "$work/moving"
cp "$root"/data/* "$work/idle/"
cp "$root"/data/*.bmp "$work/moving/"
write_robot_level "$work/moving"

# What Wine's processes use by themselves, before any game runs: the share
# the figures below start from.
if $windows; then
    sleep 2
    read -r _ wine_alone <<<"$(cpu_share none)"
fi

frames=()
for n in $(seq "$starts"); do
    start_game "$work/idle"
    frames+=("$frame_ms")
    if [ "$n" -lt "$starts" ]; then
        stop_game "$game_pid"
    fi
done
sleep 2
read -r idle_cpu idle_wine <<<"$(cpu_share "$game_pid")"
idle_peak="$(peak_mb "$game_pid")"
stop_game "$game_pid"

start_game "$work/moving"
drive_robots
if ! window_changes; then
    echo "warning: the robots do not seem to move; the moving figure is not meaningful" >&2
fi
sleep 2
read -r moving_cpu moving_wine <<<"$(cpu_share "$game_pid")"
moving_peak="$(peak_mb "$game_pid")"
stop_game "$game_pid"

frame_median="$(echo "${frames[*]}" | median)"
verdict() {
    awk -v v="$1" -v t="$2" 'BEGIN { print (v <= t) ? "met" : "MISSED" }'
}
# The Linux build's targets; the Windows build under Wine has one of its own,
# idle CPU, and the others are figures to compare.
if $windows; then
    title="The Windows game under Wine"
    frame_target="-"
    idle_target=1
    moving_target="-"
    memory_target="-"
else
    title="The game"
    frame_target=200
    idle_target=0.5
    moving_target=3
    memory_target=60
fi
target() {
    if [ "$2" = "-" ]; then
        echo "-"
    else
        echo "<= $2 $3  $(verdict "$1" "$2")"
    fi
}
printf '%s at a display: Xvfb 1024x768x24, Release build, %s s per CPU run\n' "$title" \
    "$run_seconds"
printf '%-44s %-24s %s\n' "measure" "value" "target"
printf '%-44s %-24s %s\n' "first frame after exec (median of $starts)" "$frame_median ms" \
    "$(target "$frame_median" "$frame_target" ms)"
printf '%-44s %-24s %s\n' "  each start" "${frames[*]} ms" ""
printf '%-44s %-24s %s\n' "CPU, idle (shipped level)" "$idle_cpu % of a core" \
    "$(target "$idle_cpu" "$idle_target" %)"
printf '%-44s %-24s %s\n' "CPU, 20 worker robots redrawn every tick" "$moving_cpu % of a core" \
    "$(target "$moving_cpu" "$moving_target" %)"
if $windows; then
    printf '%-44s %-24s %s\n' "  Wine's processes without the game" "$wine_alone % of a core" "-"
    printf '%-44s %-24s %s\n' "  Wine's processes meanwhile, idle" "$idle_wine % of a core" "-"
    printf '%-44s %-24s %s\n' "  Wine's processes meanwhile, moving" "$moving_wine % of a core" "-"
fi
printf '%-44s %-24s %s\n' "peak resident memory (VmHWM), idle" "$idle_peak MB" \
    "$(target "$idle_peak" "$memory_target" MB)"
printf '%-44s %-24s %s\n' "peak resident memory (VmHWM), moving" "$moving_peak MB" \
    "$(target "$moving_peak" "$memory_target" MB)"
