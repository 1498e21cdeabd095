#!/usr/bin/env bash
# Installs what is missing, builds for Linux and Windows, and runs every test on both.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
jobs="$(nproc 2>/dev/null || echo 2)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh" --windows
echo "== Linux tests"
ctest --test-dir "$root/build" --output-on-failure -j "$jobs"
echo "== Windows tests (Wine)"
ctest --test-dir "$root/build-win" --output-on-failure -j "$jobs"
