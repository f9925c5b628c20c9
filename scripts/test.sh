#!/usr/bin/env bash
# Builds everything and runs the whole test suite headless, then again under vi_VN.UTF-8.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BRIVO_BUILD_DIR:-$top/build}
"$top/scripts/build.sh"
export QT_QPA_PLATFORM=offscreen
cd "$build"
ctest --output-on-failure -j2 --timeout 300
LC_ALL=vi_VN.UTF-8 LANG=vi_VN.UTF-8 ctest --output-on-failure -j2 --timeout 300
