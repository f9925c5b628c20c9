#!/usr/bin/env bash
# Peak resident memory of the command line with many large pictures:
#   1. `brivo render` of one page holding 24 photos of 4000 × 3000 (JPEG, about 3 MB each);
#   2. `brivo export --pdf` of a notebook of 240 imported PDF pages (three files of 80 pages).
# Usage: scripts/memory.sh [WORK_DIR]   (BRIVO=path/to/brivo to measure another build)
# The material is made once in WORK_DIR (default /tmp/brivo-memory) by bench/memory/make_notebooks.py.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=${1:-/tmp/brivo-memory}
if [ -z "${BRIVO:-}" ]; then
  "$top/scripts/build.sh" --target brivo >/dev/null
  BRIVO=${BRIVO_BUILD_DIR:-$top/build}/app/brivo
fi
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
mkdir -p "$work"
make=$top/bench/memory/make_notebooks.py

if [ ! -f "$work/photos/photos.json" ]; then
  python3 "$make" photos "$work/photos" 24 4000 3000 >/dev/null
fi
if [ ! -f "$work/documents.brivo" ]; then
  for seed in 1 2 3; do
    python3 "$make" document "$work/doc-$seed.pdf" 80 "$seed" >/dev/null
  done
  "$BRIVO" import "$work/doc-1.pdf" "$work/doc-2.pdf" "$work/doc-3.pdf" --layout full \
    --out "$work/documents.brivo" >/dev/null
fi

# Runs a command under /usr/bin/time -v and prints its peak resident set and wall time.
measure() {
  local name=$1
  shift
  local log="$work/$name.time"
  if ! /usr/bin/time -v "$@" >"$work/$name.out" 2>"$log"; then
    echo "$name: failed"
    tail -n 30 "$log"
    return 1
  fi
  local kb wall
  kb=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$log")
  wall=$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$log")
  printf '%-28s peak %5d MB   %s\n' "$name" $((kb / 1024)) "$wall"
}

echo "photos: $(du -m "$work/photos/photos.json" | cut -f1) MB snapshot; documents: $(du -m "$work/documents.brivo" | cut -f1) MB backup"
measure render-24-photos "$BRIVO" render "$work/photos/photos.json" --page 1 --out "$work/photos.png"
measure render-24-photos-scale4 "$BRIVO" render "$work/photos/photos.json" --page 1 --scale 4 --out "$work/photos4.png"
measure export-240-pages "$BRIVO" export "$work/documents.brivo" --pdf "$work/documents.pdf"
