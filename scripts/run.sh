#!/usr/bin/env bash
# Installs what is missing, builds, starts a virtual device (dun7sim) and the desktop
# programmer (dun7prog). The programmer's port dialog lists the virtual device.
# Usage: scripts/run.sh [dun7sim options], e.g. scripts/run.sh --variant 24/8 --address 3
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$root/build

"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build"

sim_pid=
cleanup() { [ -n "$sim_pid" ] && kill "$sim_pid" 2>/dev/null || true; }
trap cleanup EXIT

if [ -x "$build/sim/dun7sim" ]; then
  "$build/sim/dun7sim" "$@" &
  sim_pid=$!
  sleep 0.5
fi

if [ -x "$build/shell/dun7prog" ]; then
  "$build/shell/dun7prog"
elif [ -n "$sim_pid" ]; then
  echo "dun7prog is not built yet; the virtual device runs until Ctrl+C."
  wait "$sim_pid"
else
  echo "Built: $(ls "$build"/cli/dun7ctl 2>/dev/null || echo 'the core library and its tests')."
fi
