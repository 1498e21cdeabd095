#!/usr/bin/env bash
# Configures and builds the Linux build in build/, its debug information only functions and line tables
# (OM_DEBUG_INFO=lines: enough for a backtrace, while the full information costs compile and link time);
# with --configure, only configures it; with --windows, also the Windows cross build in build-win/; with
# --sanitize, only the Linux tests with the sanitizers in build-sanitize/; with --tsan, only the test
# programs of the threaded code (core, platform and game) with ThreadSanitizer in build-tsan/. Every tree
# is a unity build: each library and program compiles its sources in batches.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"

# Builds a tree; when it fails on a batch clash (two sources compiled in one batch that share a
# file-local name), says so and names the two places.
build() {
  local log status
  log="$(mktemp)"
  set +e
  cmake --build "$@" 2>&1 | tee "$log"
  status="${PIPESTATUS[0]}"
  set -e
  if [ "$status" -ne 0 ] && grep -q '/Unity/unity_[0-9]*_cxx\.cxx' "$log" &&
    grep -qE 'redefinition of|conflicts with a previous declaration|redeclared as different kind|ambiguating new declaration|is ambiguous|reference to .* is ambiguous' "$log"; then
    echo "== Batch clash: two sources compiled in one batch (CMAKE_UNITY_BUILD) share a file-local name."
    grep -E '^/.*: (error: (redefinition of|.*conflicts with a previous declaration|.*redeclared as different kind|ambiguating new declaration|call of overloaded .* is ambiguous|reference to .* is ambiguous)|note: .*previous)' "$log" |
      sed "s|$root/||" | sort -u | head -n 20
    echo "Give the name a name of its own in one of the files, or move shared logic into one helper; see"
    echo "\"Batched compiles\" in the README. scripts/check-batches.sh lists every clash of a module at once."
  fi
  rm -f "$log"
  return "$status"
}
if [ "${1:-}" = "--sanitize" ]; then
  cmake -S "$root" -B "$root/build-sanitize" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
    -DOM_SANITIZE=ON -DOM_BUILD_BENCHMARKS=OFF >/dev/null
  build "$root/build-sanitize" -j "$jobs"
  exit 0
fi
if [ "${1:-}" = "--tsan" ]; then
  cmake -S "$root" -B "$root/build-tsan" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON \
    -DOM_TSAN=ON -DOM_BUILD_BENCHMARKS=OFF >/dev/null
  build "$root/build-tsan" -j "$jobs" --target OstrelCoreTests OstrelPlatformTests OstrelGameTests
  exit 0
fi
cmake -S "$root" -B "$root/build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_UNITY_BUILD=ON -DOM_DEBUG_INFO=lines \
  >/dev/null
[ "${1:-}" = "--configure" ] && exit 0
build "$root/build" -j "$jobs"
if [ "${1:-}" = "--windows" ]; then
  cmake -S "$root" -B "$root/build-win" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON \
    -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" -DOM_LIBRARIES_ONLY=OFF -DOM_BUILD_BENCHMARKS=OFF >/dev/null
  build "$root/build-win" -j "$jobs"
fi
