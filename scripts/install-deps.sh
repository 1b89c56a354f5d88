#!/usr/bin/env bash
# Installs every Debian package needed to build, run, test and benchmark Corvanti.
set -euo pipefail
packages=(
  g++ make cmake pkg-config ccache
  qt6-base-dev qt6-svg-dev libqt6svg6
  qt6-charts-dev # the Progress window's charts (a plugin, src/charts)
  libsqlite3-dev sqlite3 libyaml-cpp-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-dejavu-core xvfb xauth
  cups printer-driver-cups-pdf # printing tests: a CUPS queue that prints to PDF
  clang libclang-rt-14-dev # the fuzz targets (fuzz/run-short.sh)
  clang-tidy # scripts/tidy.sh, run by hand
  dpkg-dev file desktop-file-utils # the Debian package: its dependencies, its menu entry
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update
  apt-get install -y --no-install-recommends "${missing[@]}"
fi
