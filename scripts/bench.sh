#!/usr/bin/env bash
# Builds the benchmarks in Release (build-bench/) and runs them.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
export BRIVO_BUILD_DIR=${BRIVO_BUILD_DIR:-$top/build-bench}
BRIVO_BUILD_BENCH=ON BRIVO_BUILD_TYPE=Release "$top/scripts/build.sh"
for b in $(find "$BRIVO_BUILD_DIR/bench" -maxdepth 2 -type f -executable -name 'bench_*' | sort); do
  echo "== $(basename "$b")"
  "$b"
done
