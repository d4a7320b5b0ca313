#!/usr/bin/env bash
# Installs what is missing, builds Velmora and starts it, optionally with a file or a link.
# Without a display it runs on a virtual one and saves a screenshot of the first screen.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --target Velmora
build="${VELMORA_BUILD_DIR:-$root/build}"
bin="$build/src/host/Velmora"

if [[ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]]; then
  exec "$bin" "$@"
fi

shot="${VELMORA_SCREENSHOT:-$root/screenshots/first-screen.png}"
mkdir -p "$(dirname "$shot")"
echo "No display found: running Velmora on a virtual display."
echo "A screenshot of the first screen will be written to $shot"
VELMORA_SCREENSHOT="$shot" VELMORA_EXIT_AFTER_SCREENSHOT=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" "$bin" "$@"
