#!/usr/bin/env bash
# Fails when a source or header of the Linux tree does not compile on its own. The batched build
# (CMAKE_UNITY_BUILD) compiles up to 16 sources as one, so a header that one file forgets can arrive
# through a neighbour in its batch, and the unbatched build of "Building by hand" then fails. This
# compiles, for the syntax only and in parallel, with its own target's flags (from compile_commands.json):
# - every source the Linux build compiles, but those the build already compiles alone (the first source of
#   each batch, the sources kept out of batches, every source of an unbatched tree);
# - every header a Linux source reaches, through a one-line source that includes it, with the flags of the
#   sources nearest to it; but a header that a source or another checked header includes before anything
#   else (directly, or as the first include of such a header), which that compile already checks, and a
#   header named for Windows (…Win32.hpp), left to the Windows build.
# It needs a configured tree only, and counts on the build for the sources the build compiles alone
# (--all checks those too).
# The compiles are clang 16's (clang++-16, which scripts/install-deps.sh installs), not the build's g++,
# for its precompiled headers: a compile starts with the headers its text includes before anything else
# (nothing comes before them but comments and #pragma once), or, where the first of them is the file's
# own header, with the headers that one includes before anything else, and so on. Such a run of headers,
# read whole and first, is the same whether read from its text or from its precompiled form (a run holds
# only headers read once, #pragma once or the standard library's, so the file's own includes of them then
# read nothing). A run that starts three or more compiles with the same flags is precompiled once for them,
# with those flags, and each compile reads the longest of its runs so made. A run that fails to precompile
# leaves its compiles to read its text, so that an error is reported as before. The precompiled runs live
# in a folder of the check's own in BUILD, removed at the end. A file clang rejects is compiled again with
# the build's own compiler, whose verdict and errors stand (clang 16 rejects a few things g++ 12 accepts).
# Usage: scripts/check-alone.sh [--build BUILD] [-j JOBS] [--all] [--time] [PATH...]
# BUILD is a configured Linux tree (default build/); PATH... limits the check to those files or folders;
# --time also lists the ten slowest files.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="$root/build"
jobs="$(nproc 2>/dev/null || echo 2)"
all=0
timing=0
only=()
while [ $# -gt 0 ]; do
  case "$1" in
  -j)
    jobs="$2"
    shift
    ;;
  -j*) jobs="${1#-j}" ;;
  --build)
    build="$(cd "$2" && pwd)"
    shift
    ;;
  --all) all=1 ;;
  --time) timing=1 ;;
  *) only+=("$(realpath "$1")") ;;
  esac
  shift
done
[ -f "$build/compile_commands.json" ] || {
  echo "no $build/compile_commands.json: configure it first (scripts/build.sh does)" >&2
  exit 2
}
echo "== Every source and header compiles on its own"
cd "$root"
compiler="$(command -v clang++-16 || true)"
[ -n "$compiler" ] || {
  echo "no clang++-16: install it (scripts/install-deps.sh does)" >&2
  exit 2
}
PYTHONPATH="$root/scripts" python3 - "$root" "$build" "$jobs" "$all" "$timing" "$compiler" "${only[@]}" <<'PY'
import collections, concurrent.futures, json, os, re, resource, shutil, signal, subprocess, sys, tempfile
import threading, time

from compile_commands import compiler_words

root, build, jobs, everything, timing = sys.argv[1], sys.argv[2], int(sys.argv[3]), sys.argv[4] == "1", sys.argv[5] == "1"
compiler, only = sys.argv[6], sys.argv[7:]
tracked = subprocess.run(
    ["git", "ls-files", "--", "Sources/*.cpp", "Sources/*.hpp", "Sources/*.h", "Tests/*.cpp", "Tests/*.hpp",
     "Benchmarks/*.cpp", "Benchmarks/*.hpp", "Tools/*.cpp", "Tools/*.hpp"],
    cwd=root, capture_output=True, text=True, check=True).stdout.split()
tracked = {os.path.join(root, path) for path in tracked}


# Each tracked source of the Linux build with the flags and folder of a target that compiles it, and
# those the build compiles alone.
how, alone = {}, set()
for entry in json.load(open(os.path.join(build, "compile_commands.json"))):
    words = compiler_words(entry["command"])
    batched = re.search(r"/Unity/unity_\d+_cxx\.cxx$", entry["file"])
    if batched:
        batch = re.findall(r'^#include "([^"]+)"', open(entry["file"]).read(), re.M)
    else:
        batch = [entry["file"]]
    for index, source in enumerate(batch):
        source = os.path.normpath(os.path.join(entry["directory"], source))
        if source not in tracked:
            continue
        if index == 0:
            alone.add(source)
        if source not in how or len(words) > len(how[source][0]):
            how[source] = (words, entry["directory"])
sources = sorted(how)

# Every folder a target searches for quoted includes.
include_dirs = sorted({w[2:] for words, _ in how.values() for w in words if w.startswith("-I")})


def resolve(name, including):
    for folder in [os.path.dirname(including)] + include_dirs:
        path = os.path.normpath(os.path.join(folder, name))
        if path in tracked:
            return path
    return None


quoted = re.compile(r'^\s*#\s*include\s*"([^"]+)"', re.M)


def first_include(path):
    """The file a file includes before any other code or directive, if any."""
    text = re.sub(r"/\*.*?\*/", "", open(path).read(), flags=re.S)
    for line in text.splitlines():
        line = line.split("//")[0].strip()
        if line and line != "#pragma once":
            match = re.match(r'#\s*include\s*"([^"]+)"', line)
            return match.group(1) if match else None
    return None


# The headers the Linux sources reach through quoted includes.
reached, pending = set(), list(sources)
while pending:
    path = pending.pop()
    for name in quoted.findall(open(path).read()):
        header = resolve(name, path)
        if header and header not in how and header not in reached:
            reached.add(header)
            pending.append(header)


def nearness(source, header):
    return len(os.path.commonpath([os.path.dirname(source), os.path.dirname(header)]))


# Each header is compiled with the flags of the sources nearest to it, in its folder or the closest above.
nearest = {}
for header in reached:
    source = max(sources, key=lambda source: (nearness(source, header), len(how[source][0]), source))
    nearest[header] = how[source]


def leading(path):
    """The headers a compile of the file reads before any code of its own: its first include, that
    header's first include, and so on. Each of them is compiled there as if alone."""
    chain = []
    while True:
        name = first_include(path)
        header = name and resolve(name, path)
        if not header or header in chain:
            return chain
        chain.append(header)
        path = header


covered = {header for source in sources for header in leading(source)}
headers = [h for h in reached if h not in covered and not re.search(r"Win32[^/]*\.h(pp)?$", h)]
# A header that leads the compile of another checked header is checked there; the longest chains first.
led, kept = set(), []
for header in sorted(headers, key=lambda h: (-len(leading(h)), h)):
    if header not in led:
        kept.append(header)
        led.update(h for h in leading(header) if h != header)
headers = sorted(kept)
if not everything:
    sources = [source for source in sources if source not in alone]


def chosen(path):
    return not only or any(path == o or path.startswith(o.rstrip("/") + "/") for o in only)


sources = [path for path in sources if chosen(path)]
headers = [path for path in headers if chosen(path)]


def flags(path):
    return how[path] if path in how else nearest[path]


def starts(path):
    """The headers a file's compile starts with, nearest first (for a header, those of its one-line source
    but itself)."""
    return [h for h in leading(path) if h != path]


include = re.compile(r'#\s*include\s*(?:"([^"]+)"|(<[^>]+>))$')


def once(header):
    return re.search(r"^\s*#\s*pragma\s+once\b", open(header).read(), re.M) is not None


def opening(path):
    """The headers a file includes before any other code or directive, in order: a tracked header by its
    path, another by its <name>; up to one it cannot find or a tracked one that is not a #pragma once."""
    text = re.sub(r"/\*.*?\*/", "", open(path).read(), flags=re.S)
    headers = []
    for line in text.splitlines():
        line = line.split("//")[0].strip()
        if not line or line == "#pragma once":
            continue
        match = include.match(line)
        header = match and (match.group(2) or resolve(match.group(1), path))
        if not header or not header.startswith("<") and not once(header):
            break
        headers.append(header)
    return headers


def prefixes(path):
    """The runs of headers a compile of the file reads whole before anything else, longest first: the
    headers its text opens with (a header's one-line source: the header), their shorter runs, and so on
    inside the first of them; but the header checked itself. A run holds only headers read once, so a
    compile that reads a run from its precompiled form, then the file's text, is the compile as it stands."""
    found, seen = [], {path}
    headers = opening(path) if path in how else [path]
    while headers:
        found += [tuple(headers[:n]) for n in range(len(headers), 0, -1)]
        if headers[0].startswith("<") or headers[0] in seen:
            break
        seen.add(headers[0])
        headers = opening(headers[0])
    return [run for run in found if run != (path,)]


# A run that starts three or more of the compiles with the same flags is precompiled once for them, from its
# text, and each compile reads the longest of its runs so made; but a run that adds only a standard header
# (<name>) to a shorter one, which would parse the whole run again to spare its compiles that one header.
# A run that would serve fewer than three compiles (the others reading longer runs) is not made, its
# compiles then reading a shorter run (precompiling a run costs about one and a half compiles of it): first
# the runs that would serve one, which moves their compiles to shorter runs, then two, then none.
files = sources + headers
runs = {f: [(run, tuple(flags(f)[0])) for run in prefixes(f)] for f in files}
folder_of = {key: flags(f)[1] for f, keys in runs.items() for key in keys}
chosen_runs = {key for key, count in collections.Counter(k for keys in runs.values() for k in keys).items()
               if count >= 3 and (len(key[0]) == 1 or not re.fullmatch(r"<[a-z_]+>", key[0][-1]))}
while True:
    serving = collections.Counter(next((k for k in keys if k in chosen_runs), None) for keys in runs.values())
    for fewest in (1, 2, 0):
        dropped = {key for key in chosen_runs if serving[key] == fewest}
        if dropped:
            chosen_runs -= dropped
            break
    else:
        break
precompiled = sorted(chosen_runs)
numbers = {key: number for number, key in enumerate(precompiled)}
scratch = tempfile.mkdtemp(prefix="check-alone-", dir=build)
made = {}  # a precompiled run -> its file, once made
only_build_compiler = []  # the files clang rejects and the build's compiler compiles alone

# Ended from outside (scripts/test.sh ends the check with its run), the check ends its compiles, starts no
# other and removes its folder.
running, lock, stopping = set(), threading.Lock(), threading.Event()


def compile_alone(words, folder, text=None):
    with lock:
        if stopping.is_set():
            return subprocess.CompletedProcess(words, 1, "", "stopped")
        process = subprocess.Popen(words, cwd=folder, text=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                   stdin=subprocess.PIPE if text is not None else subprocess.DEVNULL)
        running.add(process)
    out, err = process.communicate(text)
    with lock:
        running.discard(process)
    return subprocess.CompletedProcess(words, process.returncode, out, err)


def stopped(number, frame):
    with lock:
        stopping.set()
        for process in running:
            process.kill()
    for process in list(running):
        process.wait()
    shutil.rmtree(scratch, ignore_errors=True)
    os._exit(128 + number)


signal.signal(signal.SIGTERM, stopped)
signal.signal(signal.SIGINT, stopped)


def reading(keys):
    key = next((key for key in keys if key in made), None)
    return ["-include-pch", made[key]] if key else []


def precompile(key):
    run, words = key
    header = os.path.join(scratch, f"{numbers[key]}.hpp")
    with open(header, "w") as text:
        text.write("".join(f"#include {h}\n" if h.startswith("<") else f'#include "{h}"\n' for h in run))
    out = header[:-len(".hpp")] + ".pch"
    compiled = compile_alone([compiler] + list(words[1:]) + ["-fpch-instantiate-templates", "-x", "c++-header", header, "-o", out],
                             folder_of[key])
    return key, out if compiled.returncode == 0 else None


def check(path):
    """Compiles the file alone with clang; where clang rejects it, with the build's own compiler as well,
    which has the last word: clang 16 rejects a few things g++ 12 accepts (a nested class with default
    member initializers is not default-constructible inside its enclosing class)."""
    start = time.monotonic()
    words, folder = flags(path)

    def alone(words):
        if path in how:
            return compile_alone(words + ["-fsyntax-only", path], folder)
        return compile_alone(words + ["-fsyntax-only", "-x", "c++", "-"], folder, f'#include "{path}"\n')

    run = alone([compiler] + words[1:] + reading(runs[path]))
    if run.returncode != 0:
        run = alone(words)
        if run.returncode == 0:
            only_build_compiler.append(path)
    return path, run, time.monotonic() - start


start = time.monotonic()
failed, took = [], []
try:
    with concurrent.futures.ThreadPoolExecutor(max_workers=jobs) as pool:
        for key, out in pool.map(precompile, precompiled):
            if out:
                made[key] = out
        for path, run, seconds in pool.map(check, files):
            took.append((seconds, path))
            if run.returncode != 0:
                failed.append(path)
                errors = [l for l in run.stderr.splitlines() if re.search(r"\berror: ", l)]
                led_by = [os.path.relpath(h, root) for h in starts(path)]
                print(f"{os.path.relpath(path, root)}: does not compile on its own" +
                      (f", or a header it starts with does not ({', '.join(led_by)})" if led_by else ""))
                print("\n".join("  " + l.replace(root + "/", "") for l in errors[:12]), flush=True)
finally:
    shutil.rmtree(scratch, ignore_errors=True)
usage = resource.getrusage(resource.RUSAGE_CHILDREN)
print(f"{len(sources)} sources and {len(headers)} headers compiled alone (reading {len(made)} precompiled runs of headers) "
      f"in {time.monotonic() - start:.0f} s with {jobs} jobs ({usage.ru_utime + usage.ru_stime:.0f} s of "
      f"processor time): " + (f"{len(failed)} do not compile on their own" if failed else "each compiles on its own"))
if only_build_compiler:
    print(f"{len(only_build_compiler)} of them compiled alone with the build's compiler only (clang 16 rejects them): " +
          ", ".join(os.path.relpath(path, root) for path in sorted(only_build_compiler)))
if timing:
    for seconds, path in sorted(took, reverse=True)[:10]:
        print(f"  {seconds:5.1f} s  {os.path.relpath(path, root)}")
if failed:
    print("Include in each file what it uses: see the README on batched builds.")
sys.exit(1 if failed else 0)
PY
