#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need; only what is missing.
set -euo pipefail

packages=(
  cmake ninja-build g++ clang pkg-config
  qt6-base-dev qt6-charts-dev libqt6opengl6-dev libxkbcommon-dev libgl-dev
  libzip-dev libsodium-dev libical-dev libhunspell-dev hunspell-en-us hunspell-en-gb hunspell-en-au
  libbenchmark-dev libclang-rt-14-dev
  libqpdf-dev unrtf xvfb dbus poppler-utils libreoffice-writer-nogui python3-icalendar python3-recurring-ical-events python3-holidays
  desktop-file-utils shared-mime-info libglib2.0-bin appstream lintian dpkg-dev
)
[ "${1:-}" = "--with-tests" ] || true

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${db:Status-Status}' "$p" 2>/dev/null || true)
  [ "$status" = "installed" ] || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 update -qq
"${sudo_cmd[@]}" apt-get -o DPkg::Lock::Timeout=600 install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
