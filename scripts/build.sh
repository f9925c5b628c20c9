#!/usr/bin/env bash
# Configures and builds into build/ (or $BRIVO_BUILD_DIR) with Ninja and ccache.
# Extra arguments go to `cmake --build` (for example: --target brivo_board_tests).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIVO_BUILD_DIR:-$top/build}
export CCACHE_BASEDIR="$top"
# Debug information would otherwise put the checkout's folder into every cache key, and a
# fresh clone elsewhere (CI) would rebuild everything.
export CCACHE_NOHASHDIR=1
export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=${BRIVO_BUILD_TYPE:-RelWithDebInfo} \
    -DCMAKE_CXX_COMPILER_LAUNCHER=ccache \
    -DBRIVO_BUILD_BENCH=${BRIVO_BUILD_BENCH:-OFF}
fi
# One build at a time on this machine: builds from several checkouts queue on a lock.
exec flock /tmp/brivo-build.lock cmake --build "$build" -j2 "$@"
