#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and runs them all, or those whose name
# contains the first argument (for example: scripts/bench.sh render).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BRIVO_BUILD_DIR=${BRIVO_BUILD_DIR:-$top/build-bench}
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
BRIVO_BUILD_BENCH=ON BRIVO_BUILD_TYPE=Release "$top/scripts/build.sh"
filter=${1:-}
# Every program of bench/ except the kill probe, which scripts/kill-autosave.sh drives.
for b in $(find "$BRIVO_BUILD_DIR/bench" -mindepth 2 -maxdepth 2 -type f -executable | sort); do
  name=$(basename "$b")
  [ "$name" = library_kill_probe ] && continue
  [ -n "$filter" ] && [[ "$name" != *"$filter"* ]] && continue
  echo "== $name"
  "$b"
done
