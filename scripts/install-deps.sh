#!/usr/bin/env bash
# Installs the Debian packages Kelvane needs to build, test and run.
# Safe to run again: when everything is present it installs nothing and never calls apt-get.
set -euo pipefail

# Real Debian 12 package names only: a virtual name (one that another package merely provides)
# is never reported as installed, so it would send every run back to apt-get.
PACKAGES=(
  cmake g++ make pkg-config ninja-build
  qt6-base-dev qt6-multimedia-dev qt6-svg-dev qt6-translations-l10n
  libgl-dev
  fonts-noto-cjk
  nlohmann-json3-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  mecab-ipadic
  wamerican
  clang libclang-rt-dev clang-format-14
  xvfb xauth ccache
  poppler-utils python3 chromium
  desktop-file-utils appstream shared-mime-info
  nodejs npm
)

# Everything installed, and every name an installed package provides (a newer nodejs from another
# archive carries npm inside and provides that name; asking apt for npm there would conflict).
present="$(dpkg-query -W -f='${db:Status-Abbrev}|${Package}|${Provides}\n' 2>/dev/null |
  awk -F'|' '$1 ~ /^ii/ { print $2; n = split($3, p, ","); for (i = 1; i <= n; i++) { split(p[i], w, " "); if (w[1] != "") print w[1] } }' |
  sed 's/:.*//' | sort -u)"

missing=()
for p in "${PACKAGES[@]}"; do
  if ! grep -qxF "$p" <<<"$present"; then
    missing+=("$p")
  fi
done

if [ "${#missing[@]}" -gt 0 ]; then
  SUDO=""
  if [ "$(id -u)" -ne 0 ]; then
    SUDO="sudo"
  fi
  echo "Installing: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The ipuz reader the tests check our exports with (someone else's parser): installed from the
# lock file, so every download is checked against its recorded hash, and without running any
# package scripts. Without the network the ipuz check is skipped, nothing else.
checker="$(cd "$(dirname "$0")/.." && pwd)/tools/ipuz-check"
if [ ! -f "$checker/node_modules/@xwordly/xword-parser/package.json" ] && command -v npm >/dev/null 2>&1; then
  (cd "$checker" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) ||
    echo "note: the ipuz reader for the tests could not be installed; that test will be skipped"
fi
