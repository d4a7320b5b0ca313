#!/usr/bin/env bash
# Installs the Debian packages Velmora needs, and only those that are missing.
#   scripts/install-deps.sh          build, run and test
#   scripts/install-deps.sh --bench  also what the benchmarks compare against
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev
  qt6-pdf-dev
  qt6-webengine-dev
  qt6-speech-dev qt6-declarative-dev qt6-speech-speechd-plugin qt6-speech-flite-plugin
  speech-dispatcher-espeak-ng
  qcoro-qt6-dev
  zlib1g-dev libglib2.0-dev libzip-dev libfreexl-dev libsqlite3-dev
  libgtest-dev libgmock-dev
  xvfb xauth
  fonts-dejavu-core fonts-material-design-icons-iconfont fonts-noto-core
  fonts-liberation2 fonts-crosextra-carlito fonts-crosextra-caladea
  qt6-translations-l10n
)
if [[ "${1:-}" == "--bench" ]]; then
  packages+=(libbenchmark-dev poppler-utils mupdf-tools xlsx2csv pandoc)
fi

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
sudo_cmd=()
if [[ $(id -u) -ne 0 ]]; then
  sudo_cmd=(sudo)
fi
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
