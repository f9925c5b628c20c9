#!/usr/bin/env bash
# Installs every Debian package the program, its tests and benchmarks need, and the
# Vietnamese locale the tests run under. Safe to run again: it installs only what is missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache pkg-config lld
  qt6-base-dev qt6-base-dev-tools qt6-svg-dev qt6-image-formats-plugins libgl-dev
  libsqlite3-dev sqlite3 libssl-dev libpoppler-qt6-dev poppler-utils qt6-multimedia-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev libmuparser-dev
  locales xvfb xauth
  clang libclang-rt-14-dev
  python3-fonttools fonts-liberation2 fonts-noto-color-emoji fonts-dejavu-core
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

sudo_cmd=""
[ "$(id -u)" -eq 0 ] || sudo_cmd="sudo"

if [ ${#missing[@]} -gt 0 ]; then
  echo "Cài các gói còn thiếu: ${missing[*]}"
  $sudo_cmd apt-get update -q
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# npm fetches the typed-text fonts; the machine's own Node.js is used when it has one.
if ! command -v npm >/dev/null 2>&1; then
  DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -q --no-install-recommends nodejs npm
fi
"$(dirname "$0")/fonts.sh"

# Tests run once under a comma-decimal Vietnamese locale.
if ! locale -a 2>/dev/null | grep -qi '^vi_VN\.utf-\?8$'; then
  $sudo_cmd localedef -i vi_VN -f UTF-8 vi_VN.UTF-8
fi
