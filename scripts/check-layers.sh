#!/usr/bin/env bash
# Fails when a module includes a module above it (OstrelCore <- OstrelPlatform <- OstrelModels <-
# OstrelGame <- OstrelWin and COstrelD3D12), and when a file of OstrelGame or OstrelWin not listed in
# scripts/mutable-match-files.txt holds a Simulation that is not const, by reference, pointer or owning
# pointer: the presentation reads the match and changes it only through player commands. The compiler
# keeps the rest: the session hands out its realm only as `const Simulation&`. OstrelGame and OstrelWin
# include only the OstrelCore headers scripts/presentation-core-headers.txt lists, and never name a
# system the read face OstrelCore/MatchView answers for: they read those through the face.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
echo "== Module layers"

failed=0
# Every quoted include naming a module, with the module of the including file: from Sources/<module>/ or
# Tests/<module>Tests/.
layers="$(git ls-files -z -- 'Sources/*.cpp' 'Sources/*.hpp' 'Tests/*.cpp' 'Tests/*.hpp' |
  xargs -0 grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[A-Za-z0-9]+/' /dev/null |
  awk -F: '
    BEGIN {
      level["OstrelCore"] = 0; level["OstrelPlatform"] = 1; level["OstrelModels"] = 2
      level["OstrelGame"] = 3; level["OstrelWin"] = 4; level["COstrelD3D12"] = 4
    }
    {
      split($1, path, "/")
      own = path[2]
      if (path[1] == "Tests") sub(/Tests$/, "", own)
      if (!(own in level)) next
      included = $3
      sub(/^[^"]*"/, "", included)
      sub(/\/.*$/, "", included)
      if ((included in level) && level[included] > level[own])
        printf "%s:%s: %s includes %s, a module above it\n", $1, $2, own, included
    }')"
if [ -n "$layers" ]; then
  echo "$layers"
  failed=1
fi

# Files of OstrelGame and OstrelWin allowed to hold the match mutable, one path or shell pattern a line
# followed by what they may do: `hands-over` holds a world only through an owning pointer while making,
# loading or handing it on; `changes` may also take it by reference or pointer to step it or run orders.
declare -A allowed=()
while IFS= read -r entry; do
  entry="${entry%%#*}"
  read -r pattern what _ <<<"$entry" || true
  [ -z "${pattern:-}" ] && continue
  case "$what" in
  hands-over | changes) allowed["$pattern"]="$what" ;;
  *)
    echo "scripts/mutable-match-files.txt: '$pattern' says neither hands-over nor changes"
    failed=1
    ;;
  esac
done <"$root/scripts/mutable-match-files.txt"

while IFS= read -r -d '' file; do
  may=""
  for pattern in "${!allowed[@]}"; do
    # shellcheck disable=SC2053
    [[ "$file" == $pattern ]] && may="${allowed[$pattern]}"
  done
  [ "$may" = changes ] && continue
  # Comments and every const hold (`const Simulation&`, `const Simulation*`, a pointer to a const
  # Simulation) are taken out first; a Simulation reference, pointer, owning or shared pointer left over
  # is a mutable hold, and so is casting the constness away.
  code="$(sed -e 's|//.*$||' \
    -e 's/const[[:space:]]\{1,\}\(om::\)\{0,1\}Simulation[[:space:]]*[&*>]//g' "$file")"
  reference='(^|[^A-Za-z0-9_:])(om::)?Simulation[[:space:]]*[&*]|const_cast<[[:space:]]*(om::)?Simulation'
  owner='(shared_ptr|unique_ptr|DeepConstPtr|weak_ptr)<[[:space:]]*(om::)?Simulation[[:space:]]*>'
  pattern="$reference|$owner"
  [ "$may" = hands-over ] && pattern="$reference"
  if hits="$(grep -nE "$pattern" <<<"$code")"; then
    while IFS= read -r hit; do
      echo "$file:${hit%%:*}: holds a Simulation that is not const (only the session's world link may change the match)"
    done <<<"$hits"
    failed=1
  fi
done < <(git ls-files -z -- 'Sources/OstrelGame/*.cpp' 'Sources/OstrelGame/*.hpp' \
  'Sources/OstrelWin/*.cpp' 'Sources/OstrelWin/*.hpp')

# The OstrelCore headers the presentation may include: one path or shell pattern a line.
core_allowed=()
while IFS= read -r entry; do
  entry="${entry%%#*}"
  read -r pattern _ <<<"$entry" || true
  [ -n "${pattern:-}" ] && core_allowed+=("$pattern")
done <"$root/scripts/presentation-core-headers.txt"

presentation=()
while IFS= read -r -d '' file; do presentation+=("$file"); done < <(git ls-files -z -- \
  'Sources/OstrelGame/*.cpp' 'Sources/OstrelGame/*.hpp' 'Sources/OstrelWin/*.cpp' 'Sources/OstrelWin/*.hpp')

while IFS= read -r hit; do
  [ -z "$hit" ] && continue
  header="${hit#*\"}"
  header="${header%%\"*}"
  listed=""
  for pattern in "${core_allowed[@]}"; do
    # shellcheck disable=SC2053
    [[ "$header" == $pattern ]] && listed=1 && break
  done
  if [ -z "$listed" ]; then
    echo "${hit%%:#*}: includes $header, which scripts/presentation-core-headers.txt does not list (read it through OstrelCore/MatchView)"
    failed=1
  fi
done < <(grep -nE '^[[:space:]]*#[[:space:]]*include[[:space:]]*"OstrelCore/' "${presentation[@]}" /dev/null |
  sed -E 's/^([^:]+:[0-9]+):[[:space:]]*/\1:/')

# The namespaces the read face calls into (comments left out) are the systems it answers for.
faced=()
while IFS= read -r name; do
  [ "$name" = MatchView ] && continue
  grep -rqE "^[[:space:]]*namespace[[:space:]]+(om::)?$name([[:space:]]|\{|$)" --include='*.hpp' Sources/OstrelCore &&
    faced+=("$name")
done < <(sed -e 's|//.*$||' Sources/OstrelCore/MatchView/*.hpp Sources/OstrelCore/MatchView/*.cpp |
  grep -ohE '(^|[^A-Za-z0-9_:])[A-Z][A-Za-z0-9]*::' | grep -oE '[A-Z][A-Za-z0-9]*' | sort -u)
if [ "${#faced[@]}" -gt 0 ]; then
  names="$(IFS='|'; echo "${faced[*]}")"
  for file in "${presentation[@]}"; do
    if hits="$(sed -e 's|//.*$||' "$file" | grep -nE "(^|[^A-Za-z0-9_:])($names)::")"; then
      while IFS= read -r hit; do
        echo "$file:${hit%%:*}: names a system the read face answers for (read it through OstrelCore/MatchView)"
      done <<<"$hits"
      failed=1
    fi
  done
fi

exit "$failed"
