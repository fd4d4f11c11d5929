#!/usr/bin/env bash
# Installs what is missing, builds and starts Morvane.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_TESTS=OFF >/dev/null
cmake --build build --target morvane
exec build/src/shell/morvane "$@"
