#!/usr/bin/env bash
# Runs clang-tidy with the checks of the root .clang-tidy over the sources of src/ and
# tools/ (or the files named), using the compile commands of each source. Prints the
# findings and exits 1 when there are any. Run by hand.
#
# The build compiles the libraries in batches with GCC's precompiled headers, so its
# compile commands name the batches, not the sources: this script configures a folder of
# its own (build-tidy/, or $TIDY_BUILD_DIR) without either. Configuring builds nothing.
#
#   scripts/tidy.sh                      every source of src/ and tools/
#   scripts/tidy.sh src/data/Sqlite.cpp  just these
set -euo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
build=${TIDY_BUILD_DIR:-$root/build-tidy}
build=$(cd "$root" && realpath -m "$build")
jobs=${TIDY_JOBS:-$(nproc)}

if ! command -v clang-tidy >/dev/null; then
    echo "tidy: clang-tidy is not installed (Debian package clang-tidy)" >&2
    exit 2
fi
cmake -S "$root" -B "$build" -DCORVANTI_UNITY_BUILD=OFF -DCORVANTI_PRECOMPILED_HEADERS=OFF \
    >/dev/null

cd "$root"
if [[ $# -gt 0 ]]; then
    files=("$@")
else
    mapfile -t files < <(git ls-files 'src/*.cpp' 'tools/*.cpp')
fi

report=$(mktemp)
trap 'rm -f "$report"' EXIT
# clang-tidy's own chatter ("N warnings generated", suppressed counts) goes to stderr;
# findings go to stdout. A file that cannot be analysed is a finding too.
status=0
printf '%s\n' "${files[@]}" |
    xargs -P "$jobs" -I{} clang-tidy -p "$build" --quiet --warnings-as-errors='*' {} \
        >"$report" 2>/dev/null || status=$?

cat "$report"
# A header's findings show once per source that includes it: count each once.
count=$(grep -E '^[^ ].*:[0-9]+:[0-9]+: (warning|error):' "$report" | sort -u | wc -l || true)
if [[ $status -ne 0 || $count -ne 0 ]]; then
    echo "tidy: $count finding(s) in ${#files[@]} file(s)" >&2
    exit 1
fi
echo "tidy: ${#files[@]} file(s), no findings"
