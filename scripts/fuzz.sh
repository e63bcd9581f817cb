#!/usr/bin/env bash
# Builds one libFuzzer target with clang in build-fuzz and runs it for a number
# of seconds on a copy of its seeds, e.g. `scripts/fuzz.sh bmp 300`.
# Targets are declared in fuzz/CMakeLists.txt as fuzz_NAME, with their seeds
# in fuzz/seeds/NAME and, if there is one, a dictionary of its words in
# fuzz/NAME.dict. The corpus grows in fuzz/corpus-NAME; inputs that crash or
# hang are kept in build-fuzz/artifacts-NAME. Further arguments go to libFuzzer.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 TARGET SECONDS [libFuzzer options...]" >&2
    exit 2
fi
target=$1
seconds=$2
shift 2

root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build-fuzz
seeds=$root/fuzz/seeds/$target
corpus=$root/fuzz/corpus-$target
artifacts=$build/artifacts-$target

if [[ ! -d $seeds ]]; then
    echo "no seeds for fuzz target '$target' in $seeds" >&2
    exit 2
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_COMPILER=clang -DERZFRONT_FUZZ=ON -DERZFRONT_TESTS=OFF >/dev/null
cmake --build "$build" -j2 --target "fuzz_$target"

options=(-max_total_time="$seconds" -artifact_prefix="$artifacts/" -timeout=30 -print_final_stats=1)
# The reader's costs are bounded by the pictures it makes (64 MiB at most):
# an input that takes far more memory is a fault to find, not to wait out.
# The address sanitizer keeps freed memory aside to catch late uses; a few of
# those largest pictures would fill the limit, so it keeps less.
if [[ $target == bmp ]]; then
    options+=(-rss_limit_mb=256)
    export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}quarantine_size_mb=16"
fi
if [[ -f $root/fuzz/$target.dict ]]; then
    options+=(-dict="$root/fuzz/$target.dict")
fi

mkdir -p "$corpus" "$artifacts"
cp -n "$seeds"/* "$corpus"/
"$build/fuzz/fuzz_$target" "${options[@]}" "$@" "$corpus"
