#!/usr/bin/env bash
# Installs, builds the program, prepares the run folder and starts Corvanti in it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
source "$root/scripts/build-settings.sh"
build=$run_build_dir
"$root/scripts/install-deps.sh"
# Only what running needs, the program and the bank builder that makes run/'s question bank,
# without debug information.
BUILD_DIR=$build BUILD_TYPE=$run_build_type "$root/scripts/build.sh" "${run_targets[@]}"
"$root/scripts/prepare-run-folder.sh" "$build" "$root/run"

if [[ -z "${DISPLAY:-}" && -z "${WAYLAND_DISPLAY:-}" && -z "${QT_QPA_PLATFORM:-}" ]]; then
  cat >&2 <<'MSG'
Corvanti is built, but this session has no display to show its windows on.
Start it from a desktop session, or give it a virtual display:
    xvfb-run -a scripts/run.sh
MSG
  exit 2
fi
cd "$root/run"
exec "$build/src/tessaryn"
