#!/usr/bin/env bash
# Installs what is missing, builds, and starts the game: the main menu in a window when there is a
# display, else a headless autoplay run with its summary. Extra arguments go to the program.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/install-deps.sh"
"$root/scripts/build.sh"
program="$root/build/Sources/OstrelWin/OstrelWin"
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec "$program" "$@"
fi
echo "No display: running the autoplay smoke run headless instead."
exec "$program" --headless --autoplay "$@"
