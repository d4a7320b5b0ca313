#!/usr/bin/env bash
# Builds the parsers and stores (cmake/parsers.cmake) with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-asan/ and runs their tests there. Any report fails.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build="${VELMORA_ASAN_BUILD_DIR:-$root/build-asan}"
if [[ ! -f "$build/CMakeCache.txt" ]]; then
  cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE_PARSERS=ON \
    >/dev/null
fi
cmake --build "$build" -j"${VELMORA_JOBS:-2}"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
cd "$build"
ctest --output-on-failure -j"${VELMORA_JOBS:-2}" --timeout 300 "$@"
