#!/usr/bin/env bash
# Installs what is missing, builds, and runs the newest runnable program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# The game program does not exist yet; until it does, the newest runnable thing is the
# core benchmark suite.
exec "$root/build/Benchmarks/OstrelBenchmarks" --benchmark_min_time=0.05 "$@"
