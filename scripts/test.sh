#!/usr/bin/env bash
# Builds everything (game, tests, benchmarks) under AddressSanitizer and UndefinedBehaviorSanitizer,
# compiles (without running) a Release build with tests, where the optimiser finds warnings of
# its own, builds the fuzz targets with clang and runs each one briefly, then runs every test
# (last, so that ctest's summary closes the output). Every build treats warnings as errors.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

jobs=$(nproc)
build=${GIN_TEST_BUILD_DIR:-build/test}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGIN_SANITIZE=ON -DGIN_WERROR=ON >/dev/null
cmake --build "$build" -j "$jobs"

if [ "${GIN_SKIP_RELEASE:-0}" != 1 ]; then
  rbuild=${GIN_RELEASE_BUILD_DIR:-build/release-check}
  cmake -S . -B "$rbuild" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIN_TESTS=ON -DGIN_BENCH=ON -DGIN_WERROR=ON >/dev/null
  cmake --build "$rbuild" -j "$jobs"
fi

if [ "${GIN_SKIP_FUZZ:-0}" != 1 ] && ls fuzz/*.cpp >/dev/null 2>&1; then
  fbuild=${GIN_FUZZ_BUILD_DIR:-build/fuzz}
  CXX=clang++ cmake -S . -B "$fbuild" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DGIN_FUZZ=ON -DGIN_TESTS=OFF -DGIN_BENCH=OFF -DGIN_WERROR=ON >/dev/null
  targets=()
  for src in fuzz/*.cpp; do targets+=("fuzz_$(basename "$src" .cpp)"); done
  cmake --build "$fbuild" -j "$jobs" --target "${targets[@]}"
  for t in "${targets[@]}"; do
    name=${t#fuzz_}
    corpus=fuzz/corpus/$name
    work=$(mktemp -d)
    [ -d "$corpus" ] && cp -r "$corpus"/. "$work"/
    echo "fuzz: $name (${GIN_FUZZ_RUNS:-20000} runs)"
    "$fbuild/fuzz/$t" -runs="${GIN_FUZZ_RUNS:-20000}" -max_len=65536 "$work" >/dev/null 2>"$work.log" \
      || { tail -40 "$work.log"; exit 1; }
    rm -rf "$work" "$work.log"
  done
fi

export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
ctest --test-dir "$build" -j "$jobs" --output-on-failure
