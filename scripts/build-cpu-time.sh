#!/usr/bin/env bash
# Measures what a cold build costs: configures a fresh build folder, builds without the
# compiler cache and prints the CPU time (user + system, the compiler's and every other
# step's) with the wall time and the machine's load. CPU time hardly changes with the
# load of a shared machine, unlike the wall time. Exits 1 when the build's CPU time is
# over the budget, so that a change that slows the build is seen.
#
#   scripts/build-cpu-time.sh          what scripts/run.sh builds (tessaryn and bankbuilder,
#                                      its build type); budget 3.0 CPU-minutes
#   scripts/build-cpu-time.sh --test   what scripts/test.sh builds in its folder (every
#                                      target, with debug information); no budget unless
#                                      BUDGET_MINUTES is set
#
#   BUDGET_MINUTES  the budget in CPU-minutes
#   CPU_BUILD_DIR   the scratch build folder (default: build-cpu-time in the tree); it is
#                   removed before and after the measurement
#   JOBS            parallel jobs (default: the number of cores); the CPU time hardly depends
#                   on it
#   Further arguments go to CMake's configure step (-DCORVANTI_UNITY_BUILD=OFF, say).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${CPU_BUILD_DIR:-$root/build-cpu-time}
jobs=${JOBS:-$(nproc)}

# shellcheck source=scripts/build-settings.sh
source "$root/scripts/build-settings.sh"
what="scripts/run.sh's build (${run_targets[*]})"
build_type=$run_build_type
targets=("${run_targets[@]}")
budget=${BUDGET_MINUTES:-3.0}
if [[ ${1:-} == --test ]]; then
  shift
  what="scripts/test.sh's build (every target)"
  build_type=$test_build_type
  targets=()
  budget=${BUDGET_MINUTES:-}
fi

rm -rf "$build"
trap 'rm -rf "$build"' EXIT
export CCACHE_DISABLE=1
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

# bash's `time` reports the CPU time of the command and of every process it waited for.
TIMEFORMAT='%3U %3S %3R'
timed() { # timed <log> <command...>: runs the command, its times into $user $system $wall
  local log=$1 status=0
  shift
  { time "$@" >"$log" 2>&1; } 2>"$build/times" || status=$?
  if ((status != 0)); then
    tail -n 40 "$log" >&2
    echo "build-cpu-time: failed: $*" >&2
    exit 2
  fi
  read -r user system wall <"$build/times"
}
mkdir -p "$build"
timed "$build/configure.log" cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE="$build_type" "$@"
cu=$user cs=$system cw=$wall
target_args=()
for target in "${targets[@]}"; do target_args+=(--target "$target"); done
timed "$build/build.log" cmake --build "$build" -j"$jobs" "${target_args[@]}"
bu=$user bs=$system bw=$wall
load_after=$(cut -d' ' -f1-3 /proc/loadavg)

minutes() { awk -v u="$1" -v s="$2" 'BEGIN { printf "%.2f", (u + s) / 60 }'; }
build_minutes=$(minutes "$bu" "$bs")
echo "$what, $build_type, $(nproc) cores, $jobs jobs, no compiler cache"
printf '  configure: %6.1f s user %6.1f s system  = %5.2f CPU-minutes, %6.1f s wall\n' \
  "$cu" "$cs" "$(minutes "$cu" "$cs")" "$cw"
printf '  build:     %6.1f s user %6.1f s system  = %5.2f CPU-minutes, %6.1f s wall\n' \
  "$bu" "$bs" "$build_minutes" "$bw"
echo "  load average before: $load_before; after: $load_after"
if [[ -n $budget ]]; then
  if awk -v m="$build_minutes" -v b="$budget" 'BEGIN { exit !(m > b) }'; then
    echo "build-cpu-time: the build took $build_minutes CPU-minutes, over the budget of $budget" >&2
    exit 1
  fi
  echo "  within the budget of $budget CPU-minutes"
fi
