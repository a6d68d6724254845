#!/usr/bin/env bash
# Builds Kelvane and runs every test: the format check, the main build's tests, the core
# tests again under AddressSanitizer and UndefinedBehaviorSanitizer, and a short run of
# every fuzz target. Compiler warnings are errors here. The last line printed is
# ctest's summary of the main build.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
GENERATOR=()
if command -v ninja >/dev/null 2>&1; then GENERATOR=(-G Ninja); fi
JOBS="$(nproc)"
status=0

# Every C++ file as clang-format 14 lays it out.
bash scripts/check-format.sh || status=1

# Core tests under the sanitizers; a compiler warning fails the build.
if [ ! -f build-asan/CMakeCache.txt ]; then
  cmake -S . -B build-asan "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=Debug \
    -DKELVANE_CORE_ONLY=ON -DKELVANE_SANITIZE=ON
fi
cmake -S . -B build-asan -DKELVANE_WERROR=ON >/dev/null
cmake --build build-asan --parallel "$JOBS"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --test-dir build-asan --output-on-failure -j "$JOBS" || status=1

# Fuzz targets, built with clang, each run for a short while.
if command -v clang++ >/dev/null 2>&1; then
  if [ ! -f build-fuzz/CMakeCache.txt ]; then
    CC=clang CXX=clang++ cmake -S . -B build-fuzz "${GENERATOR[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DKELVANE_CORE_ONLY=ON -DKELVANE_BUILD_TESTS=OFF -DKELVANE_BUILD_FUZZ=ON
  fi
  cmake --build build-fuzz --parallel "$JOBS"
  for target in build-fuzz/bin/fuzz_*; do
    [ -x "$target" ] || continue
    name="$(basename "$target")"
    corpus="build-fuzz/corpus/$name"
    mkdir -p "$corpus"
    seeds="fuzz/corpus/${name#fuzz_}"
    args=("$corpus")
    [ -d "$seeds" ] && args+=("$seeds")
    echo "fuzzing $name for ${KELVANE_FUZZ_SECONDS:-20} s"
    if ! "$target" -max_total_time="${KELVANE_FUZZ_SECONDS:-20}" -max_len=65536 -print_final_stats=0 \
         "${args[@]}" >"build-fuzz/$name.log" 2>&1; then
      echo "fuzz target $name failed:"; tail -50 "build-fuzz/$name.log"; status=1
    fi
  done
fi

# The main build (warnings are errors) and all its tests; ctest's summary closes the run.
bash scripts/build.sh -DKELVANE_WERROR=ON
cmake -S . -B build -DKELVANE_WERROR=ON >/dev/null
cmake --build build --parallel "$JOBS"
QT_QPA_PLATFORM=offscreen ctest --test-dir build --output-on-failure -j "$JOBS" || status=1
exit $status
