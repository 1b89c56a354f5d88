#!/usr/bin/env bash
# Builds the Debian package corvanti_<version>_<arch>.deb into build/ (or $BUILD_DIR) and
# installs it with apt, which brings in the Qt 6 and SQLite packages it depends on.
# Afterwards Corvanti is in the applications menu (Education) and starts with `corvanti`;
# each user's question bank lives in ~/.local/share/corvanti.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh" --package
"$root/scripts/build.sh"
# An older version's package left in the build folder must not be picked up instead.
rm -f "$build"/corvanti_*.deb
(cd "$build" && cpack -G DEB)
debs=("$build"/corvanti_*.deb)
if ((EUID == 0)); then
  apt-get install -y "${debs[0]}"
elif command -v sudo >/dev/null; then
  sudo apt-get install -y "${debs[0]}"
else
  echo "Built ${debs[0]}; install it as root with: apt-get install ${debs[0]}" >&2
  exit 1
fi
echo "Installed. Start Corvanti from the applications menu or with: corvanti"
