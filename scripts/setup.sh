#!/usr/bin/env bash
# Installs what the build needs (only what is missing), then configures and
# builds into ./build (with --packages-only, only installs). Used by scripts/run.sh,
# scripts/test.sh and scripts/fuzz.sh. JOBS, when set, is the number of compilers
# run at once (else one per core).
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  build-essential cmake ninja-build python3
  qtbase5-dev qtmultimedia5-dev libqt5multimedia5-plugins libjpeg62-turbo-dev libpng-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  fonts-crosextra-carlito fonts-liberation2 fonts-dejavu-core fonts-noto-core fonts-wine
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  sudo=""
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "These packages are missing: ${missing[*]}" >&2
      echo "Run this script as root, or install sudo, to install them." >&2
      exit 1
    fi
    sudo="sudo"
  fi
  $sudo apt-get -o DPkg::Lock::Timeout=600 update
  DEBIAN_FRONTEND=noninteractive $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi

# --packages-only: no build (the fuzzers build on their own).
[ "${1:-}" = "--packages-only" ] && exit 0

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build -j"${JOBS:-$(nproc)}"
