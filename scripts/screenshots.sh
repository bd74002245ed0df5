#!/usr/bin/env bash
# Builds the screenshot tool and takes PNG screenshots of the main window: the empty window, a
# created 12/4 configuration, and a 24/8 scheme with labels, outputs and function blocks opened
# from a file (three window views and the whole grid).
# Usage: scripts/screenshots.sh [--xvfb] [OUTPUT_FOLDER]
#   OUTPUT_FOLDER  defaults to build/screenshots
#   --xvfb         draws on a virtual X display (Xvfb, xcb platform) instead of offscreen
# The build folder is build, or DUN7_BUILD_DIR when set.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${DUN7_BUILD_DIR:-$root/build}

xvfb=0
out=
for arg in "$@"; do
  case "$arg" in
    --xvfb) xvfb=1 ;;
    -h|--help) sed -n '2,8p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    -*) echo "unknown option: $arg" >&2; exit 2 ;;
    *) out=$arg ;;
  esac
done
out=${out:-$build/screenshots}

"$root/scripts/install-deps.sh"
# An existing build folder keeps its own configuration.
if [ -f "$build/CMakeCache.txt" ]; then
  cmake -S "$root" -B "$build" >/dev/null
else
  cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target dun7_screenshots

tool=$build/tests/gui/dun7_screenshots
if [ "$xvfb" -eq 1 ]; then
  xvfb-run -a -s "-screen 0 1280x1024x24" env QT_QPA_PLATFORM=xcb "$tool" "$out"
else
  QT_QPA_PLATFORM=offscreen "$tool" "$out"
fi
