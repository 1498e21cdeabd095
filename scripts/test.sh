#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds for Linux and Windows, and runs every test on
# both. With --sanitize, builds the Linux tests with AddressSanitizer and UndefinedBehaviorSanitizer
# instead (in build-sanitize/) and runs them; any report fails the run.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
"$root/scripts/install-deps.sh"

if [ "${1:-}" = "--sanitize" ]; then
  "$root/scripts/build.sh" --sanitize
  echo "== Linux tests (AddressSanitizer, UndefinedBehaviorSanitizer)"
  ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1" \
  UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1" \
    ctest --test-dir "$root/build-sanitize" --output-on-failure -j "$jobs"
  exit 0
fi

"$root/scripts/check-format.sh"
"$root/scripts/build.sh" --windows
echo "== Linux tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
echo "== Windows tests (Wine)"
ctest --test-dir "$root/build-win" --output-on-failure -j "$jobs"
