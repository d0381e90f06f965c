#!/usr/bin/env bash
# Installs the Debian packages the game needs to build, play and test, when any is missing.
set -euo pipefail

PACKAGES=(
  cmake ninja-build g++ pkg-config
  nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev libbox2d-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libopenal-dev libvorbis-dev fonts-dejavu-core fonts-nanum
  python3-fonttools librsvg2-bin optipng
  python3 ccache clang-format clang-tidy
  clang libclang-rt-14-dev
)

missing=()
for p in "${PACKAGES[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -q
  $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
