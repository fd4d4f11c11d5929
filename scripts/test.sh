#!/usr/bin/env bash
# Installs what is missing, builds everything (tests and benchmarks) and runs the test suite.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_TESTS=ON -DMORVANE_BENCH=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
export DBUS_SESSION_BUS_ADDRESS=disabled:
ctest --test-dir build-tests --output-on-failure -j"$(nproc)"
