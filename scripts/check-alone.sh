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
# leaves its compiles to read its text, so that an error is reported as before. A source that reads a large
# header (one that reads 40 or more of the project's headers, or a third-party library's) only after its
# own header reads it first instead, from a precompiled header, where that gives the same verdict (see
# read_first below); the headers it starts with are then checked by compiles of their own. The precompiled
# runs live in a folder of the check's own in BUILD, removed at the end. A file clang rejects is compiled again with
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


def chosen(path):
    return not only or any(path == o or path.startswith(o.rstrip("/") + "/") for o in only)


def flags(path):
    return how[path] if path in how else nearest[path]


def starts(path):
    """The headers a file's compile starts with, nearest first (for a header, those of its one-line source
    but itself)."""
    return [h for h in leading(path) if h != path]


include = re.compile(r'#\s*include\s*(?:"([^"]+)"|(<[^>]+>))$')


def text_of(path):
    return re.sub(r"/\*.*?\*/", "", open(path).read(), flags=re.S)


def once(header):
    return re.search(r"^\s*#\s*pragma\s+once\b", open(header).read(), re.M) is not None


def opening(path):
    """The headers a file includes before any other code or directive, in order: a tracked header by its
    path, another by its <name>; up to one it cannot find or a tracked one that is not a #pragma once."""
    headers = []
    for line in text_of(path).splitlines():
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


# A source that reads a large header only after its own (most read OstrelCore/Simulation/Simulation.hpp
# after their own header, and a test GoogleTest after both) cannot read it from a precompiled run of
# headers it opens with. It may still read it first, from a precompiled header, where that gives the same
# verdict as its compile alone:
# - the headers so read are headers the source reads anyway (its includes, theirs and so on), so that the
#   headers read before the source's own code are the same set either way, only in another order;
# - the source's text includes everything it includes before any code of its own (else its code could use
#   a name before the include that declares it), and each project header it reads is read once
#   (#pragma once) and has no preprocessor logic but its includes (no conditions, no macro that outlives
#   it), so that reading it earlier reads the same text;
# - every project header the source reads is checked alone itself, by a compile that starts with it as its
#   text does (its one-line source, or a source or header led by it, compiled as it stands), and is not one
#   left to the Windows build. A header that needs a name it does not include then fails its own check,
#   whichever order the source's compile read it in. The order matters to a header missing a name (a clash
#   that more declarations bring shows in the builds, which read more), so the verdict on the whole tree
#   (every file compiles alone) is the same.
# So such a source's header, which its own compile no longer checks, gets a compile of its own.
# The headers so read first: third-party libraries' (GoogleTest, Google Benchmark, Boost) and the project's
# large headers, those that read 40 or more project headers; a file reads those among them it reads anyway.
def closure(path, found=None):
    """The files a file reads through its includes: tracked headers by path, others by <name>, and a quoted
    name it cannot find as "?name"."""
    found = set() if found is None else found
    for quoted_name, system in re.findall(r'^\s*#\s*include\s*(?:"([^"]+)"|(<[^>]+>))', text_of(path), re.M):
        header = system or resolve(quoted_name, path) or "?" + quoted_name
        if header not in found:
            found.add(header)
            if not system and not header.startswith("?"):
                closure(header, found)
    return found


closures = {}


def reads(path):
    if path not in closures:
        closures[path] = frozenset(closure(path))
    return closures[path]


def plain(header):
    """A tracked header read once whose only preprocessor logic is its includes and macros it undefines
    again itself."""
    if header.startswith("<"):
        return True
    if header.startswith("?") or not once(header) or re.search(r"Win32[^/]*\.h(pp)?$", header):
        return False
    defined, undefined = set(), set()
    for kind, name in re.findall(r"^\s*#\s*(\w+)[ \t]*(\w*)", text_of(header), re.M):
        if kind == "define":
            defined.add(name)
        elif kind == "undef":
            undefined.add(name)
        elif not (kind == "include" or kind == "pragma" and name == "once"):
            return False
    return defined == undefined


def includes_first(source):
    """Whether the source includes all it includes before any code or other directive of its own."""
    lines = [line.split("//")[0].strip() for line in text_of(source).splitlines()]
    lines = [line for line in lines if line]
    last = max((i for i, line in enumerate(lines) if re.match(r"#\s*include\b", line)), default=-1)
    return all(include.match(line) for line in lines[:last + 1])


third_party = re.compile(r"<(gtest|gmock|benchmark|boost)/")


def large(header):
    return header.startswith("<") and third_party.match(header) or \
        not header.startswith("<") and sum(not h.startswith("<") for h in reads(header)) >= 40


def read_first(source):
    """The headers a source may read first from a precompiled header (above), in the order they are read
    there: the large ones it reads anyway that no other of them reads; none where that would not be the same
    verdict, or where its first headers already hold them all."""
    if source not in how or not includes_first(source) or not all(plain(h) for h in reads(source)):
        return ()
    big = [h for h in reads(source) if large(h)]
    big = [h for h in big if not any(h in reads(other) for other in big if other != h and not other.startswith("<"))]
    run = next((run for run in prefixes(source) if shared[(run, tuple(flags(source)[0]))] >= 3), ())
    opened = set(run) | {h for header in run if not header.startswith("<") for h in reads(header)}
    if all(h in opened for h in big):
        return ()
    return tuple(sorted(h for h in big if h.startswith("<")) + sorted(h for h in big if not h.startswith("<")))


checked = sources if everything else [source for source in sources if source not in alone]
# How many compiles start with each run of headers (the runs likely to be precompiled).
shared = collections.Counter((run, tuple(flags(f)[0])) for f in checked + sorted(reached) for run in prefixes(f))
first = {source: read_first(source) for source in checked}


def plan():
    """The files to compile alone and the runs of headers each may read from a precompiled form, longest
    first. A header that leads the compile of a file compiled as it stands is checked there (a source the
    build compiles alone, or one checked here that reads no large header first); a header that leads the
    compile of another checked header too; the longest chains first."""
    as_it_stands = [s for s in sources if s in alone and not everything or s in checked and not first[s]]
    covered = {header for source in as_it_stands for header in leading(source)}
    headers = [h for h in reached if h not in covered and not re.search(r"Win32[^/]*\.h(pp)?$", h)]
    led, kept = set(), []
    for header in sorted(headers, key=lambda h: (-len(leading(h)), h)):
        if header not in led:
            kept.append(header)
            led.update(h for h in leading(header) if h != header)
    # A source that reads large headers first checks none of the headers it starts with: where the files
    # chosen (PATH...) leave such a header to no compile as it stands, it gets one of its own.
    covering = collections.defaultdict(list)
    for f in as_it_stands + kept:
        for h in leading(f):
            covering[h].append(f)
    sources_here = [s for s in checked if chosen(s)]
    headers_here = {h for h in kept if chosen(h)} | {
        h for s in sources_here if first[s] for h in leading(s)
        if not re.search(r"Win32[^/]*\.h(pp)?$", h)
        and not any(c in alone and not everything or chosen(c) for c in covering[h])}
    files = sources_here + sorted(headers_here)
    runs = {f: ([(first[f], tuple(flags(f)[0]))] if first.get(f) else []) +
               [(run, tuple(flags(f)[0])) for run in prefixes(f)] for f in files}
    return files, runs


# A run that starts three or more of the compiles with the same flags is precompiled once for them, from its
# text, and each compile reads the longest of its runs so made; but a run that adds only a standard header
# (<name>) to a shorter one, which would parse the whole run again to spare its compiles that one header.
# A run that would serve fewer than three compiles (the others reading longer runs) is not made, its
# compiles then reading a shorter run (precompiling a run costs about one and a half compiles of it): first
# the runs that would serve one, which moves their compiles to shorter runs, then two, then none. A source
# whose large headers are left with no run of their own is compiled as it stands, and the plan made again.
while True:
    files, runs = plan()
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
    unserved = [s for s in checked if first[s] and (first[s], tuple(flags(s)[0])) not in chosen_runs]
    if not unserved:
        break
    first.update((s, ()) for s in unserved)
sources = [f for f in files if f in how]
headers = [f for f in files if f not in how]
folder_of = {key: flags(f)[1] for f, keys in runs.items() for key in keys}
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
                led_by = [] if first.get(path) else [os.path.relpath(h, root) for h in starts(path)]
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
