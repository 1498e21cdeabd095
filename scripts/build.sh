#!/usr/bin/env bash
# Configures and builds the Linux build in build/; with --windows, also the Windows cross build in
# build-win/; with --sanitize, only the Linux tests with the sanitizers in build-sanitize/; with --tsan,
# only the test programs of the threaded code (core and platform) with ThreadSanitizer in build-tsan/.
# Every tree is a unity build: each library and program compiles its sources in batches.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
if [ "${1:-}" = "--sanitize" ]; then
  cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
    -DOM_SANITIZE=ON -DOM_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$root/build-sanitize" -j "$jobs"
  exit 0
fi
if [ "${1:-}" = "--tsan" ]; then
  cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
    -DOM_TSAN=ON -DOM_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$root/build-tsan" -j "$jobs" --target OstrelCoreTests OstrelPlatformTests
  exit 0
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON >/dev/null
cmake --build "$root/build" -j "$jobs"
if [ "${1:-}" = "--windows" ]; then
  cmake -S "$root" -B "$root/build-win" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DOM_LIBRARIES_ONLY=OFF -DOM_BUILD_BENCHMARKS=OFF >/dev/null
  cmake --build "$root/build-win" -j "$jobs"
fi
