#!/usr/bin/env bash
# The Windows program end to end under Wine, in a window on the X display of $DISPLAY (test.sh starts a
# private Xvfb), with Wine's Direct3D 12 on Mesa's Vulkan driver: a headless run prints what the Linux
# build prints (but for the platform words and timings); in a window the game runs on the CPU renderer:
# a CPU-raster game and the main menu present through the DXGI swap chain and dump the very frames a
# headless Linux run dumps; a Vulkan run is blitted with GDI; the default run falls back from the GPU
# scene pass, whose HLSL Wine's shader compiler refuses, to CPU mode; the bring-up scene presents in a
# window; and an interactive run opens its sound through WinMM and ends when the window is closed with
# Alt+F4. Needs build/ and build-win/ built.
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

# The same frame, pixel for pixel, from the Windows program in its window and a headless Linux run.
same_frame() {
  local name="$1"
  shift
  run "$work/linux-$name.txt" "$linux" --headless "$@" --dump-frame "linux-$name.png"
  if ! cmp -s "$work/linux-$name.png" "$work/$name.png"; then
    echo "$name.png: the window's last frame differs from the headless Linux run's"
    failures=$((failures + 1))
  fi
}

game=(--frames 30 --save-dir saves)
run "$work/game.txt" "$root/scripts/wine-run" "$windows" "${game[@]}" --cpu-raster --dump-frame game.png
expect "$work/game.txt" "OstrelWin game on windows, host win32 1280x720"
expect "$work/game.txt" "  realm: new game, seed 7, Large 192x192"
expect "$work/game.txt" "  realm models: simple detail, "
expect "$work/game.txt" "  shown on screen: 30 frames (DXGI swap-chain Present)"
expect "$work/game.txt" "  cpu frame: 30 frames, surface 1280x720, soft-raster"
expect "$work/game.txt" "  frame dumped to game.png (1280x720 PNG)"
expect "$work/game.txt" "  present pacing: "
expect "$work/game.txt" "status 0"
same_frame game "${game[@]}"

menu=(--menu --frames 10 --save-dir saves)
run "$work/menu.txt" "$root/scripts/wine-run" "$windows" "${menu[@]}" --dump-frame menu.png
expect "$work/menu.txt" "  shell: main menu - New Settlement / Visit Demo Settlement / Load / Settings / Quit"
expect "$work/menu.txt" "  shown on screen: 10 frames (DXGI swap-chain Present)"
expect "$work/menu.txt" "  shell: ended on the main menu, 0 save slots in "
expect "$work/menu.txt" "status 0"
same_frame menu "${menu[@]}"

run "$work/vulkan.txt" "$root/scripts/wine-run" "$windows" --backend vulkan --frames 30 --save-dir saves
expect "$work/vulkan.txt" "  using vulkan / hostClear"
expect "$work/vulkan.txt" "  shown on screen: 30 frames (GDI blit of the CPU surface, not a swap chain)"
expect "$work/vulkan.txt" "status 0"

run "$work/default.txt" "$root/scripts/wine-run" "$windows" --frames 3 --save-dir saves
expect "$work/default.txt" "  gpu mesh pass unavailable: renderer unavailable: HLSL VSMesh (vs_5_0) failed: "
expect "$work/default.txt" "  using direct3D12 / device"
expect "$work/default.txt" ", CPU-rasterized frame, presents: false"
expect "$work/default.txt" "  shown on screen: 3 frames (DXGI swap-chain Present)"
expect "$work/default.txt" "status 0"

# The bring-up scene in a window: its loop leaves the pacing to the swap chain's vertical sync.
run "$work/bring-up.txt" "$root/scripts/wine-run" "$windows" --bring-up --frames 30 --cpu-raster
expect "$work/bring-up.txt" "  shown on screen: 30 frames (DXGI swap-chain Present)"
expect "$work/bring-up.txt" "status 0"

# An interactive run (settings read, sound on) in a window rather than full screen; the player closes
# the window once it shows. Without a sound device WinMM refuses to open and the game plays silent.
mkdir -p "$work/live"
printf '{"startFullScreen": false}\n' >"$work/live/ostrelwin-settings.json"
run "$work/interactive.txt" "$root/scripts/wine-run" "$windows" --save-dir live/saves &
player=$!
window=""
for _ in $(seq 120); do
  window="$(xdotool search --name '^Ostrelmoor$' 2>/dev/null | head -n1 || true)"
  [ -n "$window" ] && break
  sleep 1
done
for _ in $(seq 60); do
  grep -q '^frame ' "$work/interactive.txt" 2>/dev/null && break
  sleep 1
done
if [ -n "$window" ]; then
  xdotool windowfocus "$window" key alt+F4 2>/dev/null || true
fi
wait "$player" || true
expect "$work/interactive.txt" "  shell: main menu - "
audio='^  audio: (winmm waveOut, 44\.1 kHz stereo|unavailable, playing silent)$'
if ! grep -qE "$audio" <(tr -d '\r' <"$work/interactive.txt"); then
  echo "missing from interactive.txt: the audio line"
  failures=$((failures + 1))
fi
if grep -q "^  audio: unavailable" "$work/interactive.txt"; then
  expect "$work/interactive.txt" "Audio unavailable: waveOutOpen failed (MMRESULT "
fi
expect "$work/interactive.txt" "  window closed by user"
expect "$work/interactive.txt" "status 0"

if [ "$failures" -gt 0 ]; then
  for f in "$work"/*.txt; do
    echo "--- $(basename "$f")"
    cat "$f"
  done
  echo "Wine smoke: $failures failed"
  exit 1
fi
echo "Wine smoke: every run as expected"
