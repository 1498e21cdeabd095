#!/usr/bin/env bash
# Fails when a module includes a module above it (OstrelCore <- OstrelPlatform <- OstrelModels <-
# OstrelGame <- OstrelWin and COstrelD3D12), and when a file of OstrelGame other than the session's
# stepping and dispatching code (listed in scripts/mutable-match-files.txt) takes a Simulation that is
# not const: the presentation reads the match and changes it only through player commands.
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

# Files of OstrelGame allowed to hold the match mutable, one path or shell pattern a line.
allowed=()
while IFS= read -r entry; do
  entry="${entry%%#*}"
  entry="$(echo "$entry" | xargs)"
  [ -n "$entry" ] && allowed+=("$entry")
done <"$root/scripts/mutable-match-files.txt"

while IFS= read -r -d '' file; do
  ok=0
  for pattern in "${allowed[@]}"; do
    # shellcheck disable=SC2053
    [[ "$file" == $pattern ]] && ok=1
  done
  [ "$ok" -eq 1 ] && continue
  # Every `const Simulation&` / `const Simulation*` is taken out first; a Simulation reference or pointer
  # left on a line that is not a comment is a mutable one.
  if hits="$(sed -e 's|//.*$||' -e 's/const[[:space:]]\{1,\}Simulation[[:space:]]*[&*]//g' "$file" |
    grep -nE '(^|[^A-Za-z0-9_:])(om::)?Simulation[[:space:]]*[&*]')"; then
    while IFS= read -r hit; do
      echo "$file:${hit%%:*}: takes a Simulation that is not const (only the session's stepping and dispatching code may)"
    done <<<"$hits"
    failed=1
  fi
done < <(git ls-files -z -- 'Sources/OstrelGame/*.cpp' 'Sources/OstrelGame/*.hpp')

exit "$failed"
