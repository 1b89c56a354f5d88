#!/usr/bin/env bash
# Installs the Debian packages Corvanti needs.
#   install-deps.sh            what building and running the program need (scripts/run.sh)
#   install-deps.sh --package  that, and the tools that make the Debian package
#                              (scripts/package.sh)
#   install-deps.sh --test     that, and the tools of the tests, benchmarks, fuzzing and
#                              linting (scripts/test.sh)
set -euo pipefail
packages=(
  g++ make cmake pkg-config ccache
  qt6-base-dev qt6-svg-dev libqt6svg6
  qt6-charts-dev # the Progress window's charts (a plugin, src/charts)
  libsqlite3-dev sqlite3 libyaml-cpp-dev
  libxcb1-dev # waiting on the window manager before a window is shown again (src/platform)
  fonts-dejavu-core
  xvfb xauth # a virtual display for a machine without one (xvfb-run -a scripts/run.sh)
)
mode=${1:-}
if [[ "$mode" == "--package" || "$mode" == "--test" ]]; then
  packages+=(dpkg-dev file desktop-file-utils) # the package's dependencies, its menu entry
fi
if [[ "$mode" == "--test" ]]; then
  packages+=(
    libgtest-dev libgmock-dev libbenchmark-dev
    openbox x11-utils # desktop tests: a real window manager, and xprop to read window states
    at-spi2-core # desktop tests: the accessibility bus a screen reader listens on
    cups printer-driver-cups-pdf # printing tests: a CUPS queue that prints to PDF
    clang libclang-rt-14-dev # the fuzz targets (fuzz/run-short.sh)
    clang-tidy # scripts/tidy.sh, run by hand
  )
fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
