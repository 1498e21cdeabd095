#!/usr/bin/env bash
# The Windows program end to end under Wine, in a window on the X display of $DISPLAY (test.sh starts a
# private Xvfb), with Wine's Direct3D 12 on Mesa's Vulkan driver: a headless run prints what the Linux
# build prints (but for the platform words and timings); a windowed CPU-raster run presents through the
# DXGI swap chain; a Vulkan run is blitted with GDI; the default run falls back from the GPU scene pass,
# whose HLSL Wine's shader compiler refuses, to CPU mode. Needs build/ and build-win/ built.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
linux="$root/build/Sources/OstrelWin/OstrelWin"
windows="$root/build-win/Sources/OstrelWin/OstrelWin.exe"
export WINEPREFIX="${WINEPREFIX:-$root/build-win/wineprefix}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "== Windows program under Wine (smoke)"
failures=0

# Runs a command, keeping its standard output and error together and its status in the last line.
run() {
  local out="$1"
  shift
  set +e
  (cd "$work" && timeout 300 "$@") >"$out" 2>&1
  echo "status $?" >>"$out"
  set -e
}

# The platform words, the timings and the saves folder are the only differences allowed between the
# two builds.
normalise() {
  tr -d '\r' <"$1" | sed -E -e 's/ on (linux|windows), host / on PLATFORM, host /' \
    -e 's/[0-9]+\.[0-9]+s\b/Ts/g' -e 's/\([0-9]+ fps\)/(N fps)/' -e 's/[0-9]+\.[0-9]+ ?ms/T ms/g' \
    -e '/^  (cpu per frame|frame interval)/s/[0-9]+(\.[0-9]+)?/T/g' \
    -e 's/(save slots?) in .*/\1 in FOLDER/' \
    -e 's/^(ALSA lib|  d3d12: ).*//' | sed '/^$/d'
}

expect() {
  local file="$1" text="$2"
  if ! grep -qF -- "$text" "$file"; then
    echo "missing from $(basename "$file"): $text"
    failures=$((failures + 1))
  fi
}

for args in "--headless --frames 3" "--bring-up --headless --frames 3"; do
  name="$(echo "$args" | tr -c 'a-z0-9\n' '_')"
  run "$work/linux$name.txt" "$linux" $args
  run "$work/wine$name.txt" "$root/scripts/wine-run" "$windows" $args
  if ! diff -u <(normalise "$work/linux$name.txt") <(normalise "$work/wine$name.txt"); then
    echo "OstrelWin $args: the Windows program's report differs from the Linux one (- Linux, + Wine)"
    failures=$((failures + 1))
  fi
done

run "$work/cpu-raster.txt" "$root/scripts/wine-run" "$windows" --bring-up --frames 30 --cpu-raster
expect "$work/cpu-raster.txt" "  shown on screen: 30 frames (DXGI swap-chain Present)"
expect "$work/cpu-raster.txt" "  cpu frame: 30 frames"
expect "$work/cpu-raster.txt" "status 0"

run "$work/vulkan.txt" "$root/scripts/wine-run" "$windows" --bring-up --backend vulkan --frames 30
expect "$work/vulkan.txt" "  shown on screen: 30 frames (GDI blit of the CPU surface, not a swap chain)"
expect "$work/vulkan.txt" "status 0"

run "$work/default.txt" "$root/scripts/wine-run" "$windows" --bring-up --frames 3
expect "$work/default.txt" "  gpu mesh pass unavailable: renderer unavailable: HLSL VSMesh (vs_5_0) failed: "
expect "$work/default.txt" "  using direct3D12 / device"
expect "$work/default.txt" ", CPU-rasterized frame, presents: false"
expect "$work/default.txt" "  shown on screen: 3 frames (DXGI swap-chain Present)"
expect "$work/default.txt" "status 0"

if [ "$failures" -gt 0 ]; then
  for f in "$work"/*.txt; do
    echo "--- $(basename "$f")"
    cat "$f"
  done
  echo "Wine smoke: $failures failed"
  exit 1
fi
echo "Wine smoke: 5 runs as expected"
