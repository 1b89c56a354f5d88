#!/usr/bin/env bash
# Installs, builds and runs every test.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-settings.sh"
build=$test_build_dir
"$root/scripts/install-deps.sh" --test
BUILD_DIR=$build BUILD_TYPE=$test_build_type "$root/scripts/build.sh"
cd "$build"
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)"
# A short fuzzing run of the SQL dialect translation and the bank source reader.
"$root/fuzz/run-short.sh"
