#!/usr/bin/env bash
# Builds the game and runs it: in a window when a display is available, headless (saying so)
# otherwise. Arguments go to the game, for example:
#   scripts/run.sh --frames 600 --data-dir /tmp/gin
#   scripts/run.sh --headless --frames 60
#   scripts/run.sh --screenshot /tmp/table.png --frames 120
# The game runs in the folder the command was typed in, so relative folders start there.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${GIN_BUILD_DIR:-build/release}
case $build in /*) ;; *) build=$root/$build ;; esac
(
  cd "$root"
  scripts/setup.sh
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIN_TESTS=OFF -DGIN_BENCH=OFF >/dev/null
  cmake --build "$build" -j "$(nproc)" --target gin_rummy
)
for arg in "$@"; do case $arg in -h|--help) exec "$build/app/gin_rummy" "$@" ;; esac; done
exec "$build/app/gin_rummy" "$@"
