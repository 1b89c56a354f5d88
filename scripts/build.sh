#!/usr/bin/env bash
# Configures and builds the tree into build/ (or $BUILD_DIR): the targets named as arguments,
# or everything (program, bank builder, tests, benchmarks) when none is named. The build type
# is RelWithDebInfo (or $BUILD_TYPE).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}"
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build "$build" -j"$(nproc)" "${targets[@]}"
