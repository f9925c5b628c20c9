#!/usr/bin/env bash
# Builds the typed-text fonts: for each family the latin and vietnamese subsets of its
# @fontsource npm package, merged into one TTF per face (fontTools), into assets/fonts/generated.
# The program loads that folder at start. Safe to run again: a face already built is kept.
# Needs: nodejs + npm (npm pack), python3-fonttools. Times New Roman and Arial come from
# fonts-liberation2, colour emoji from fonts-noto-color-emoji (Debian packages).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
out=${BRIVO_FONTS_OUT:-$top/assets/fonts/generated}
version=5.3.0
python=/usr/bin/python3
[ -x "$python" ] || python=python3

# package name : file stem : weights
faces=(
  "nunito:Nunito:400 700"
  "lora:Lora:400 700"
  "comfortaa:Comfortaa:400 700"
  "patrick-hand:PatrickHand:400"
  "itim:Itim:400"
  "dancing-script:DancingScript:400 700"
  "pacifico:Pacifico:400"
  "roboto-mono:RobotoMono:400 700"
  "vt323:VT323:400"
)

wanted() {
  for face in "${faces[@]}"; do
    IFS=: read -r pkg stem weights <<<"$face"
    for w in $weights; do echo "$out/$stem-$w.ttf"; done
  done
}

missing=0
while read -r f; do [ -s "$f" ] || missing=1; done < <(wanted)
if [ "$missing" = 0 ] && [ "$(cat "$out/.version" 2>/dev/null)" = "$version" ]; then
  echo "Phông chữ đã sẵn sàng: $out"
  exit 0
fi

command -v npm >/dev/null || { echo "Thiếu npm (gói nodejs, npm)" >&2; exit 1; }
"$python" -c "import fontTools.merge" 2>/dev/null || { echo "Thiếu fontTools (gói python3-fonttools)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$out"

for face in "${faces[@]}"; do
  IFS=: read -r pkg stem weights <<<"$face"
  (cd "$work" && npm pack --silent "@fontsource/$pkg@$version" >/dev/null)
  mkdir -p "$work/$pkg"
  tar -xzf "$work"/fontsource-"$pkg"-"$version".tgz -C "$work/$pkg"
  files="$work/$pkg/package/files"
  for w in $weights; do
    target="$out/$stem-$w.ttf"
    [ -s "$target" ] && continue
    "$python" - "$target" "$files/$pkg-latin-$w-normal.woff" "$files/$pkg-vietnamese-$w-normal.woff" <<'PY'
import sys
from fontTools.merge import Merger
from fontTools.ttLib import TTFont

target, *sources = sys.argv[1:]
# The merger wants plain sfnt files; write each subset out uncompressed first.
plain = []
for i, src in enumerate(sources):
    f = TTFont(src)
    f.flavor = None
    path = f"{target}.part{i}.ttf"
    f.save(path)
    plain.append(path)
merged = Merger().merge(plain)
merged.flavor = None
merged.save(target + ".tmp")
import os
os.replace(target + ".tmp", target)
for p in plain:
    os.remove(p)
PY
    echo "Đã tạo $target"
  done
  cp -f "$work/$pkg/package/LICENSE" "$out/LICENSE-$stem.txt" 2>/dev/null || true
done
echo "$version" > "$out/.version"
echo "Phông chữ đã sẵn sàng: $out"
