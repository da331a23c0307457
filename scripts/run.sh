#!/usr/bin/env bash
# Builds the game and runs it. Arguments go to the game, for example:
#   scripts/run.sh --frames 600 --data-dir /tmp/gin
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
build=${GIN_BUILD_DIR:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIN_TESTS=OFF -DGIN_BENCH=OFF >/dev/null
cmake --build "$build" -j "$(nproc)" --target gin_rummy
exec "$build/app/gin_rummy" "$@"
