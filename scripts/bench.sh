#!/usr/bin/env bash
# Installs what the benchmarks compare against, builds them in Release in build-bench/ and runs
# every benchmark executable (*_bench). Each prints "BENCH name=... value=... unit=..." lines;
# a figure with a target meets it when it is at most the target (ratio, ms, MiB) or at least
# the target (MB/s).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VELMORA_BENCH_BUILD_DIR:-$root/build-bench}"
"$root/scripts/install-deps.sh" --bench
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_BENCH=ON \
  -DVELMORA_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" -j"${VELMORA_JOBS:-2}" --target benchmarks

status=0
found=0
while IFS= read -r bench; do
  found=1
  echo "== $(basename "$bench")"
  "$bench" || status=$?
done < <(find "$build/bench" -maxdepth 2 -type f -name '*_bench' -perm -u+x | sort)
if ((found == 0)); then
  echo "No benchmark executables found in $build/bench" >&2
  exit 1
fi
exit "$status"
