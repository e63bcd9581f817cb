#!/usr/bin/env bash
# Sets up, builds and starts the game in its data folder.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
"$root/scripts/setup.sh"
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=Release -DERZFRONT_TESTS=OFF >/dev/null
cmake --build "$root/build" -j"$(nproc)" --target erzfront
cd "$root/data"
exec "$root/build/erzfront"
