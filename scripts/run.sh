#!/usr/bin/env bash
# Builds the program and starts it; arguments are passed to brivo.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/build.sh" --target brivo
exec "${BRIVO_BUILD_DIR:-$top/build}/app/brivo" "$@"
