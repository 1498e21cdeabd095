#!/usr/bin/env bash
# Compiles every entry point of the embedded HLSL with an independent HLSL front end (glslangValidator,
# to SPIR-V, one stage each), so that a syntax or type error fails here and not only on a Windows
# machine; then compares the layouts it reflects with the renderer's table (built in build/).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
hlsl="$root/Sources/COstrelD3D12/Shaders/Mesh.hlsl"
table="${1:-$root/build/Tools/ShaderLayouts/shader-layouts}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
echo "== HLSL (glslangValidator, every entry point)"
failed=0
for entry in VSMesh:vert PSMesh:frag PSGhost:frag VSShadow:vert VSFull:vert VSLine:vert PSLine:frag \
  VSBillboard:vert PSBillboard:frag PSPost:frag PSOverlay:frag VSUI:vert PSUI:frag; do
  name="${entry%%:*}"
  stage="${entry##*:}"
  if ! glslangValidator -D -V -S "$stage" -e "$name" "$hlsl" -o "$work/$name.spv" >"$work/$name.log" 2>&1; then
    echo "HLSL $name ($stage) failed:"
    cat "$work/$name.log"
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1

# The layouts as the front end lays them out: the frame constants and the instance record (from
# VSMesh) and the float4 records of the overlay blocks (from VSUI).
reflect() { glslangValidator -D -V -S vert -e "$1" -q --reflect-all-block-variables "$hlsl" -o "$work/r.spv"; }
{
  reflect VSMesh | awk -F'[:,]' '
    /^Uniform reflection:/ { section = 1; next }
    /^Uniform block reflection:/ { section = 2; next }
    /^$/ { next }
    /^[A-Z].*reflection:/ { section = 0; next }
    section == 1 && $1 !~ /\./ { split($2, o, " "); print "FrameUniforms." $1 " " o[2] }
    section == 1 && $1 ~ /^instances\.@data\.[a-z]+$/ {
      sub(/^instances\.@data\./, "", $1); split($2, o, " "); print "MeshInstance." $1 " " o[2]
      for (i = 1; i <= NF; i++) if ($i ~ /topLevelArrayStride/) { split($i, s, " "); stride = s[2] } }
    section == 2 && $1 == "FrameUniforms" { for (i = 1; i <= NF; i++) if ($i ~ / size /) { split($i, s, " "); print "FrameUniforms size " s[2] } }
    END { print "MeshInstance size " stride }'
  reflect VSUI | awk -F'[:,]' '$1 == "overlayData.@data" {
      for (i = 1; i <= NF; i++) if ($i ~ / arrayStride/) { split($i, s, " "); print "overlayData size " s[2] } }'
} | sort >"$work/hlsl.txt"
"$table" | sort >"$work/table.txt"
if ! diff -u "$work/table.txt" "$work/hlsl.txt"; then
  echo "the HLSL layouts differ from the renderer's table (- table, + HLSL)"
  exit 1
fi
echo "13 entry points compiled; $(wc -l <"$work/table.txt") layout entries match"
