#!/usr/bin/env bash
# Start-up time and peak memory of dun7prog against a minimal Qt Widgets dialog, on a virtual
# X display: exec -> first window mapped (dun7prog: the password dialog), polled every
# millisecond, and peak RSS until the window is up and has settled. Runs alternate between the
# two programs; the medians and their ratios are printed.
# Usage: bench/startup.sh [build-dir (build)] [runs (9)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
runs=${2:-9}
probe=$build/bench/first_window_probe
minimal=$build/bench/minimal_dialog
prog=$build/shell/dun7prog
title="Введите пароль и нажмите  <ENTER>"
for f in "$probe" "$minimal" "$prog"; do
  [ -x "$f" ] || { echo "missing $f (build the tree first)" >&2; exit 1; }
done

work=$(mktemp -d)
exec 3>"$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset >/dev/null 2>&1 &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=:$(head -n1 "$work/display")
export QT_QPA_PLATFORM=xcb
export XDG_RUNTIME_DIR=$work/runtime; mkdir -m 700 "$XDG_RUNTIME_DIR"
cd "$work"  # the programmer looks for its password file in the working folder

measure() {  # program -> "ms kib"
  "$probe" "$title" 10000 200 "$1"
}
# One run of each first, not counted: the disk cache and the font cache are warm afterwards.
measure "$minimal" >/dev/null
measure "$prog" >/dev/null
for i in $(seq "$runs"); do
  echo "minimal $(measure "$minimal")" >>"$work/results"
  echo "dun7prog $(measure "$prog")" >>"$work/results"
done

python3 - "$work/results" <<'PY'
import statistics, sys
rows = [line.split() for line in open(sys.argv[1])]
def median(name, column):
    return statistics.median(float(r[column]) for r in rows if r[0] == name)
t_min, t_prog = median("minimal", 1), median("dun7prog", 1)
m_min, m_prog = median("minimal", 2), median("dun7prog", 2)
n = sum(1 for r in rows if r[0] == "minimal")
print(f"runs: {n} of each, interleaved")
print(f"first window: minimal {t_min:.1f} ms, dun7prog {t_prog:.1f} ms, ratio {t_prog / t_min:.2f}")
print(f"peak RSS:     minimal {m_min / 1024:.1f} MiB, dun7prog {m_prog / 1024:.1f} MiB, ratio {m_prog / m_min:.2f}")
PY
