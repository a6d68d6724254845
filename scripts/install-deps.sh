#!/usr/bin/env bash
# Installs the Debian packages Kelvane needs to build, test and run.
# Safe to run again: packages already present are skipped.
set -euo pipefail

PACKAGES=(
  cmake g++ make pkg-config ninja-build
  qt6-base-dev qt6-multimedia-dev libqt6svg6-dev qt6-svg-dev
  libgl-dev
  fonts-noto-cjk
  libgtest-dev libgmock-dev libbenchmark-dev
  mecab-ipadic
  wamerican python3
  clang libclang-rt-dev
  xvfb xauth ccache
  poppler-utils python3
)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then
  SUDO="sudo"
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
