#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors and runs every test.
# Usage: scripts/test.sh [build-dir]   (DUN7_SANITIZE=ON in the environment adds ASan + UBSan)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}

# The layering is checked first: it needs no build and fails in a second.
"$root/scripts/check-layers.sh"

"$root/scripts/install-deps.sh"

cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DDUN7_WERROR=ON \
  -DDUN7_SANITIZE="${DUN7_SANITIZE:-OFF}"
cmake --build "$build"

export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure --timeout 300
