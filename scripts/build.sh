#!/usr/bin/env bash
# Configures and builds the Linux build in build/ (and, with --windows, the Windows cross build in build-win/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$root/build" -j "$jobs"
if [ "${1:-}" = "--windows" ]; then
  cmake -S "$root" -B "$root/build-win" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DOM_CORE_ONLY=ON -DOM_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$root/build-win" -j "$jobs"
fi
