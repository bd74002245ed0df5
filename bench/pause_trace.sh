#!/usr/bin/env bash
# How long the pre-send pauses really last: reads a paced virtual device with dun7ctl under
# strace and prints, for every request, the time from the last port call before the pause (the
# purge, TCFLSH, and the look at the output queue after it, TIOCOUTQ) to the write of the
# request, against the pause setting. Each traced call stops the program for strace, so the
# figures carry one such stop (some 0.05 to 0.1 ms) besides the pause itself.
# Usage: bench/pause_trace.sh [build-dir (build)] [pause ms (25)] [reads (5)]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
pause=${2:-25}
reads=${3:-5}
work=$(mktemp -d)
export XDG_RUNTIME_DIR=$work
"$build/sim/dun7sim" --paced --name 60 >"$work/sim.out" 2>&1 &
sim=$!
trap 'kill $sim 2>/dev/null; wait $sim 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 50); do [ -s "$work/sim.out" ] && break; sleep 0.1; done
port=$(head -n1 "$work/sim.out")
for i in $(seq "$reads"); do
  # Only the traced calls stop the program (seccomp filter), so the trace costs little time.
  strace -f --seccomp-bpf -ttt -e trace=ioctl,write -o "$work/trace.$i" \
    "$build/cli/dun7ctl" read --port "$port" --device 1 --pause "$pause" -o "$work/read.dun" \
    >/dev/null
done
cat "$work"/trace.* | python3 -c '
import re, sys
pause = float(sys.argv[1])
purged, last, deltas = False, None, []
for line in sys.stdin:
    t = float(line.split()[1])
    if "TCFLSH" in line:
        purged, last = True, t
    elif purged and "ioctl(" in line:
        last = t
    elif purged and re.search(r"write\(\d+, \"\\1", line):
        deltas.append((t - last) * 1000 - pause)
        purged = False
for d in deltas:
    print(f"pre-send pause {pause + d:8.3f} ms  ({d:+.3f})")
worst = max(abs(d) for d in deltas)
print(f"{len(deltas)} pauses of {pause} ms, worst deviation {worst:.3f} ms")
' "$pause"
