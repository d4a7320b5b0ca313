#!/usr/bin/env bash
# Installs what is missing, builds Velmora and its tests, and runs every test; then the parsers
# and stores built with sanitizers in build-asan/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
build="${VELMORA_BUILD_DIR:-$root/build}"
export QT_QPA_PLATFORM=offscreen
(cd "$build" && ctest --output-on-failure -j"${VELMORA_JOBS:-2}" --timeout 300 "$@")
# The parsers and stores again, under AddressSanitizer and UndefinedBehaviorSanitizer.
"$root/scripts/test-sanitized.sh"
