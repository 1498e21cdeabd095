#!/usr/bin/env bash
# Installs the Debian packages the build needs, only those that are missing. It targets Debian 12
# (bookworm): the package names and the pinned clang-format (14) are that release's.
set -euo pipefail
packages=(
  g++ cmake ninja-build ccache clang-format-14
  # The check that each source and header compiles on its own (scripts/check-alone.sh): clang can read a
  # header a compile starts with from its precompiled form, which makes the check about twice as fast as
  # g++, whose precompiled headers cost as much to load as the text to parse. The builds stay g++'s.
  clang-16
  libgtest-dev googletest libbenchmark-dev
  libboost-json1.81-dev
  libsdl2-dev
  # The window tests: their own X server, Xlib to read a window back, libpng to decode the frame dumps,
  # and xdotool to click in the game's window as a player would.
  xvfb libx11-dev libpng-dev xdotool
  g++-mingw-w64-x86-64-posix wine64
  # The Windows renderer's checks: an independent HLSL front end that compiles every shader entry point
  # (no Windows machine compiles them here), and Mesa's Vulkan driver, on which Wine's Direct3D 12 runs
  # the swap chain of the Wine smoke run.
  glslang-tools mesa-vulkan-drivers libvulkan1
  # The scene pass harness of the Windows program's tests: the Vulkan headers and loader to run the
  # scene shaders, compiled to SPIR-V by the front end above, on Mesa's software device (lavapipe).
  libvulkan-dev
)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The compiler cache keeps the objects of the Linux, Windows and sanitizer trees (under a gigabyte a
# commit today), so that the next clone of the same commit, CI's, builds from it. A larger size already
# set on this machine is kept.
want=10000000000
have="$(ccache -k max_size 2>/dev/null | numfmt --from=auto 2>/dev/null || echo 0)"
if [ "${have:-0}" -lt "$want" ]; then
  ccache --max-size=10G >/dev/null
fi
