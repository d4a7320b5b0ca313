#!/usr/bin/env bash
# Builds the libFuzzer targets with clang in build-fuzz/ and runs the box replay fuzzer.
#   scripts/fuzz.sh [SECONDS]        run for SECONDS (default 300)
# The corpus grows in build-fuzz/fuzz-corpus/; it starts from the seeds in fuzz/seeds/.
# Crashing inputs are saved to build-fuzz/fuzz-artifacts/; turn each into a test in
# tests/boxstore/fuzz_regression_test.cpp.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VELMORA_FUZZ_BUILD_DIR:-$root/build-fuzz}"
seconds="${1:-300}"

if [[ ! -f "$build/CMakeCache.txt" ]]; then
  CC=clang CXX=clang++ cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORA_BUILD_APP=OFF -DVELMORA_BUILD_TESTS=OFF -DVELMORA_BUILD_FUZZ=ON >/dev/null
fi
cmake --build "$build" -j"${VELMORA_JOBS:-2}" --target box_replay_fuzz

seeds="$root/fuzz/seeds"
if command -v python3 >/dev/null; then
  python3 "$root/fuzz/make_seeds.py"
fi
corpus="$build/fuzz-corpus/box_replay"
artifacts="$build/fuzz-artifacts"
mkdir -p "$corpus" "$artifacts"

cd "$artifacts"
echo "Fuzzing box replay for ${seconds}s (corpus $corpus, findings in $artifacts)"
status=0
nice -n 10 "$build/fuzz/box_replay_fuzz" -max_total_time="$seconds" -jobs=1 -workers=1 \
  -max_len=4096 -timeout=10 -rss_limit_mb=2048 -artifact_prefix="$artifacts/" \
  "$corpus" "$seeds" || status=$?
tail -n 5 "$artifacts"/fuzz-0.log 2>/dev/null || true
if ls "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-* \
  >/dev/null 2>&1; then
  echo "Findings:"
  ls -l "$artifacts"/crash-* "$artifacts"/leak-* "$artifacts"/timeout-* "$artifacts"/oom-* \
    2>/dev/null || true
  exit 1
fi
exit "$status"
