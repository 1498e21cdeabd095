#!/usr/bin/env bash
# Installs what is missing, builds, and runs the newest runnable program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
# The game itself is not built yet; the program runs its bring-up scene (in a window on a desktop,
# headless without one).
exec "$root/build/Sources/OstrelWin/OstrelWin" --bring-up "$@"
