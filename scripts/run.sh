#!/usr/bin/env bash
# Builds the game and runs it. Arguments go to the game, for example:
#   scripts/run.sh --frames 600 --data-dir /tmp/gin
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
echo "Gin Rummy runs headless (no window yet) until it quits or --frames N have passed; press Ctrl-C to stop it."
exec "$build/app/gin_rummy" "$@"
