#!/usr/bin/env bash
# Fails when a C++ source of the project differs from what the pinned clang-format makes of it.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
echo "== Formatting (clang-format-14)"
git ls-files -z -- '*.cpp' '*.hpp' | xargs -0 clang-format-14 --dry-run --Werror
