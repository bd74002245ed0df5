#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, ASan, UBSan) and runs each one for a while,
# starting from its checked-in seeds. New inputs go to the build folder, never to the seeds;
# a crash leaves its input there as crash-* and makes the script fail.
# Usage: scripts/fuzz.sh [seconds per target (60)] [build-dir (build-fuzz)] [target ...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${2:-$root/build-fuzz}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(scheme_file_fuzz transaction_fuzz sim_request_fuzz import_fuzz)
fi

"$root/scripts/install-deps.sh"

# Only the Qt-free core and the targets: the fuzzer has no use for the windows.
CC=clang CXX=clang++ cmake -S "$root" -B "$build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDUN7_WERROR=ON -DDUN7_FUZZ=ON \
  -DDUN7_WITH_QT=OFF -DDUN7_BUILD_TESTS=OFF -DDUN7_BUILD_BENCH=OFF >/dev/null
cmake --build "$build" --target "${targets[@]}"

# The scheme file target saves a file every round: keep it in memory when there is a tmpfs.
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

failed=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  log=$build/$target.log
  echo "== $target: ${seconds}s"
  if "$build/tests/fuzz/$target" "$corpus" "$root/tests/fuzz/corpus/$target" \
      -max_total_time="$seconds" -print_final_stats=1 -artifact_prefix="$artifacts/" \
      >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: passed, ${runs:-?} inputs, corpus $(ls "$corpus" | wc -l) files"
  else
    failed=$((failed + 1))
    tail -n 60 "$log"
    echo "$target: FAILED (inputs in $artifacts)"
  fi
done
[ "$failed" -eq 0 ]
