#!/usr/bin/env bash
# Lists every batch clash of a batched build at once: compiles the sources of each library and program as
# one single batch, for the syntax only, so that every file-local name two of its files share shows up,
# wherever the batches' boundaries fall today. BUILD is a tree configured with -DCMAKE_UNITY_BUILD=ON
# (default build/; build-win/ checks the Windows sources); TARGET... limits it to those targets.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
shift || true
[ -f "$build/compile_commands.json" ] || {
  echo "no $build/compile_commands.json: configure it first (scripts/build.sh does)" >&2
  exit 2
}
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
PYTHONPATH="$root/scripts" python3 - "$build" "$work" "$@" <<'PY'
import collections, json, os, re, subprocess, sys

from compile_commands import compiler_words

build, work, only = sys.argv[1], sys.argv[2], set(sys.argv[3:])
batches = collections.defaultdict(list)
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    m = re.match(r"(.*/CMakeFiles/([^/]+)\.dir)/Unity/unity_(\d+)_cxx\.cxx$", entry["file"])
    if m and (not only or m.group(2) in only):
        batches[m.group(2)].append((int(m.group(3)), entry))
failed = 0
for target in sorted(batches):
    parts = sorted(batches[target], key=lambda part: part[0])
    whole = os.path.join(work, target + ".cxx")
    with open(whole, "w") as out:
        for _, entry in parts:
            out.write(open(entry["file"]).read())
    command = compiler_words(parts[0][1]["command"])
    run = subprocess.run(command + ["-fsyntax-only", "-w", whole], cwd=parts[0][1]["directory"],
                         capture_output=True, text=True)
    lines = [l for l in run.stderr.splitlines() if re.search(r"\b(error|note): ", l)
             and not re.search(r"note: +(in|candidate|there are|template argument|  )", l)]
    print(f"{target}: {len(parts)} batches as one: " + ("no clash" if run.returncode == 0 else "FAILED"))
    if run.returncode != 0:
        failed += 1
        print("\n".join("  " + l.replace(os.getcwd() + "/", "") for l in lines[:60]))
sys.exit(1 if failed else 0)
PY
