#!/usr/bin/env bash
# Builds the fuzz targets with clang and runs each for a short, bounded time on a copy of
# its corpus (the tree's corpus is never changed). Exits non-zero on any finding; the
# input that shows it is kept in <build>/fuzz-findings/.
#
#   FUZZ_BUILD_DIR  build folder (default: build-fuzz in the tree)
#   FUZZ_SECONDS    seconds per target (default: 30)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
seconds=${FUZZ_SECONDS:-30}
targets=(jet_dialect bank_source)

cmake -S "$root" -B "$build" -DCMAKE_CXX_COMPILER=clang++ -DCORVANTI_FUZZ=ON \
  -DCORVANTI_BUILD_TESTS=OFF -DCORVANTI_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" -j"$(nproc)" --target "${targets[@]/#/fuzz_}"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
findings=$build/fuzz-findings
mkdir -p "$findings"
status=0
for target in "${targets[@]}"; do
  mkdir -p "$work/$target/corpus" "$work/$target/tmp"
  cp "$root/fuzz/corpus/$target/"* "$work/$target/corpus/"
  log=$findings/$target.log
  # TMPDIR: the bank source target makes its scratch folder there.
  if (cd "$work/$target" && TMPDIR=$work/$target/tmp "$build/fuzz/fuzz_$target" \
        -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 \
        -dict="$root/fuzz/$target.dict" -artifact_prefix="$findings/$target-" \
        corpus >"$log" 2>&1); then
    echo "fuzz_$target: $(grep -E '^Done [0-9]+ runs' "$log" || echo 'done'), no findings"
  else
    status=1
    echo "fuzz_$target FOUND A FAULT (full log: $log):"
    grep -v -E '^#[0-9]+' "$log" | tail -n 60
  fi
done
exit "$status"
