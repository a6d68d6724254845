#!/usr/bin/env bash
# Builds Kelvane and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
BUILD_DIR="${KELVANE_BUILD_DIR:-build}"
exec "$BUILD_DIR/bin/Orvessa" "$@"
