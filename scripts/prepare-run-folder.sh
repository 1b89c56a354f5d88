#!/usr/bin/env bash
# Prepares the folder the program runs in: the question bank kortane09.mdb and its
# exhibits. An existing bank is kept: it holds the candidate's working state.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
run=${2:-$root/run}
mkdir -p "$run"
builder="$build/tools/bankbuilder"
if [[ -d "$root/content/exhibits" ]]; then
  mkdir -p "$run/exhibits"
  cp -r "$root/content/exhibits/." "$run/exhibits/"
fi
if [[ ! -e "$run/kortane09.mdb" ]]; then
  if [[ -x "$builder" && -f "$root/content/bank/categories.yaml" ]]; then
    "$builder" --source "$root/content/bank" --output "$run/kortane09.mdb" --expect-questions 71
  else
    echo "note: no question bank source yet; the program starts without one" >&2
  fi
fi
