#!/usr/bin/env bash
# Builds the game and runs it: in a window when a display is available, headless (saying so)
# otherwise. Arguments go to the game, for example:
#   scripts/run.sh --frames 600 --data-dir /tmp/gin
#   scripts/run.sh --headless --frames 60
#   scripts/run.sh --screenshot /tmp/table.png --frames 120
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${GIN_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIN_TESTS=OFF -DGIN_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target gin_rummy
exec "$build/app/gin_rummy" "$@"
