#!/usr/bin/env bash
# Installs what is missing, checks the formatting and the module layers, builds for Linux and Windows,
# checks that each Linux source and header compiles on its own, runs every test on both, compiles every
# HLSL entry point and runs the Windows program under Wine on a private X display. With --sanitize,
# builds the Linux tests with AddressSanitizer and UndefinedBehaviorSanitizer instead (in build-sanitize/)
# and runs them; any report fails the run. With --tsan, builds the core, platform and game tests with
# ThreadSanitizer (in build-tsan/) and runs the threaded ones (co-op, audio, renderer, and the shell's
# lobby, match, world hop and autosave).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
"$root/scripts/install-deps.sh"

if [ "${1:-}" = "--sanitize" ]; then
  "$root/scripts/build.sh" --sanitize
  echo "== Linux tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
  # SDL draws through its software renderer here: Mesa's GL drivers, which SDL loads and unloads, keep
  # a few blocks until exit that can no longer be traced to a library once unloaded.
  SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 \
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
  LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
  exit 0
fi

if [ "${1:-}" = "--tsan" ]; then
  "$root/scripts/build.sh" --tsan
  echo "== Threaded tests (ThreadSanitizer)"
  export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
  "$root/build-tsan/Tests/OstrelCoreTests/OstrelCoreTests" --gtest_brief=1 --gtest_filter='Lockstep*:CoopLobby*'
  "$root/build-tsan/Tests/OstrelPlatformTests/OstrelPlatformTests" --gtest_brief=1
  "$root/build-tsan/Tests/OstrelGameTests/OstrelGameTests" --gtest_brief=1 \
    --gtest_filter='TwoShells*:WorldHop*:Shell.Autosave*:GameSession.InAMatch*'
  exit 0
fi

"$root/scripts/check-format.sh"
"$root/scripts/check-layers.sh"
# Each source and header of the Linux tree compiles on its own, as the unbatched build needs. The check
# needs only the configured tree: it runs beside the builds and the tests, at the lowest priority, in a
# process group of its own (ended with the run), so that it takes the processor time they leave (a build's
# last links and compiles, which keep one core, and the tests' waits); its verdict comes after the Windows
# tests. Its own session is also a scheduling group of its own where the kernel groups each session's
# processes (autogroup), and such a group gets as much processor time as the run's whole group whatever its
# processes' nice value: the group's own nice value is lowered too (/proc/self/autogroup), else the check
# would take half the processor from the builds and the tests.
"$root/scripts/build.sh" --configure
alonelog="$(mktemp)"
setsid bash -c '{ echo 19 >/proc/self/autogroup; } 2>/dev/null; exec nice -n 19 "$0"' "$root/scripts/check-alone.sh" \
  >"$alonelog" 2>&1 &
alone=$!
endAlone() {
  [ -z "$alone" ] || kill -- -"$alone" 2>/dev/null || true
  rm -f "$alonelog"
}
trap endAlone EXIT
"$root/scripts/build.sh" --windows
# A window, display or device the tests cannot make fails them here instead of skipping them, on Linux
# and under Wine alike (Tests/Support/RequiredDevices.hpp).
export OM_REQUIRE_DISPLAY=1
echo "== Linux tests"
# The scene pass harness fails here, rather than skipping, when it finds no Vulkan device.
OM_REQUIRE_VULKAN=1 ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
"$root/scripts/check-hlsl.sh"
echo "== Windows tests (Wine)"
# One prefix, made before the first test, and one wineserver with Wine's own services kept up for
# the whole run (started here, away from CTest's pipes): test programs that start while the server of
# the last one is shutting down can die before printing anything.
export WINEPREFIX="$root/build-win/wineprefix"
wineserver="/usr/lib/wine/wineserver64"
[ -x "$wineserver" ] || wineserver="$(command -v wineserver)"
# A private X display for the window tests and the smoke run: Wine's windows and swap chains need one.
displayfile="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1600x1000x24 -nolisten tcp 3>"$displayfile" >/dev/null 2>&1 &
xvfb=$!
trap '"$wineserver" -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true; rm -f "$displayfile"; endAlone' EXIT
for _ in $(seq 50); do [ -s "$displayfile" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$displayfile")"
"$root/scripts/wine-run" wineboot --init </dev/null >/dev/null 2>&1
"$wineserver" -w
"$wineserver" -p
"$root/scripts/wine-run" wineboot </dev/null >/dev/null 2>&1
# Each Windows test program runs as a few GoogleTest shards per core, as many as its weight says
# (scripts/wine-test-shard), each shard a CTest test, the heaviest started first: a shard whose process
# died before printing anything runs once more, a failed test never.
if ! ctest --test-dir "$root/build-win" --output-on-failure -j "$jobs"; then
  echo "== Windows tests failed:"
  grep -h '^Failed' "$root/build-win/Testing/Temporary/LastTest.log" | sort -u
  exit 1
fi
grep -h 'shard [0-9]* of [0-9]*: \[  PASSED  \]' "$root/build-win/Testing/Temporary/LastTest.log" |
  awk '{ tests += $(NF - 1); shards += 1 } END { printf "Windows: %d tests passed in %d processes\n", tests, shards }'
status=0
wait "$alone" || status=$?
alone=""
cat "$alonelog"
[ "$status" -eq 0 ] || exit "$status"
"$root/scripts/wine-smoke.sh"
