#!/usr/bin/env bash
# Builds the Debian package dun7-programmer from a Release build without tests or benchmarks
# and prints the path of the .deb (the only line on stdout).
# Usage: scripts/package.sh [build-dir (build-package)]
#   sudo apt install ./build-package/dun7-programmer_*.deb
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}

{
  "$root/scripts/install-deps.sh"
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DDUN7_BUILD_TESTS=OFF -DDUN7_BUILD_BENCH=OFF
  cmake --build "$build"
  rm -f "$build"/dun7-programmer_*.deb
  (cd "$build" && cpack -G DEB)
} >&2

ls "$build"/dun7-programmer_*.deb
