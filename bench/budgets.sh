#!/usr/bin/env bash
# Prints every performance figure of Corvanti in one run:
#  1. start-up time (process start to main window shown) and peak memory of tessaryn
#     against a minimal Qt 6 Widgets program, as ratios, with callgrind instruction counts;
#  2. the in-process benchmarks (exam open, Next/Previous, score sheet, draw, bank engine).
# Exits non-zero when a budget does not hold. Usage: bench/budgets.sh [build-dir]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-release}

"$root/scripts/install-deps.sh"
need=()
for tool in hyperfine valgrind; do command -v "$tool" >/dev/null || need+=("$tool"); done
[[ -x /usr/bin/time ]] || need+=(time)
if ((${#need[@]})); then
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${need[@]}" >/dev/null
fi

cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target tessaryn minimal_qt_window bankbuilder \
  $(cd "$root/bench" && ls bench_*.cpp | sed 's/\.cpp$//') >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$root/scripts/prepare-run-folder.sh" "$build" "$work" >/dev/null 2>&1
export QT_QPA_PLATFORM=offscreen CORVANTI_QUIT_WHEN_SHOWN=1
cd "$work"
product="$build/src/tessaryn"
minimal="$build/bench/minimal_qt_window"

hyperfine --warmup 5 --runs 40 --style none --export-json "$work/startup.json" \
  -n tessaryn "$product" -n minimal "$minimal" >/dev/null

median() { python3 -c "import json,sys; d=json.load(open('$work/startup.json')); print([r['median'] for r in d['results'] if r['command']=='$1'][0])"; }
t_product=$(median tessaryn)
t_minimal=$(median minimal)

peak_rss() { # the median of several runs' peak resident set, in KiB
  for _ in 1 2 3 4 5; do
    /usr/bin/time -v "$1" 2>&1 >/dev/null | awk -F': ' '/Maximum resident set size/ {print $2}'
  done | sort -n | sed -n 3p
}
m_product=$(peak_rss "$product")
m_minimal=$(peak_rss "$minimal")

instructions() {
  valgrind --tool=callgrind --callgrind-out-file="$work/cg.out" "$1" >/dev/null 2>&1
  awk '/^summary:/ {print $2}' "$work/cg.out"
}
i_product=$(instructions "$product")
i_minimal=$(instructions "$minimal")

budget_status=0
python3 - "$t_product" "$t_minimal" "$m_product" "$m_minimal" "$i_product" "$i_minimal" \
  <<'PY' || budget_status=$?
import sys
tp, tm, mp, mm, ip, im = map(float, sys.argv[1:])
rows = [
    ("start-up to main window shown (median)", tp * 1000, tm * 1000, "ms", 1.2),
    ("peak resident memory (median of 5)", mp / 1024, mm / 1024, "MiB", 1.3),
    ("instructions to main window (callgrind)", ip / 1e6, im / 1e6, "M", None),
]
print("Start-up budget: tessaryn against a minimal Qt 6 Widgets program (offscreen)")
print(f"{'figure':42} {'tessaryn':>10} {'minimal':>10} {'ratio':>7} {'budget':>7}  verdict")
failed = False
for name, p, m, unit, budget in rows:
    ratio = p / m
    verdict = "-" if budget is None else ("holds" if ratio <= budget else "EXCEEDED")
    failed |= verdict == "EXCEEDED"
    b = "-" if budget is None else f"{budget:.1f}x"
    print(f"{name:42} {p:8.2f}{unit:>2} {m:8.2f}{unit:>2} {ratio:6.2f}x {b:>7}  {verdict}")
sys.exit(1 if failed else 0)
PY


echo
echo "In-process figures (Google Benchmark, median of repetitions)"
cd "$root"
for bench in "$build"/bench/bench_*; do
  [[ -x "$bench" ]] || continue
  "$bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
           --benchmark_format=console 2>/dev/null | grep -E '_median|^Benchmark|^-' | grep -v '^-' \
    | sed "s|^|$(basename "$bench"): |" | grep -v ': Benchmark' || true
done
exit $budget_status
