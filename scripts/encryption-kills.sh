#!/usr/bin/env bash
# Kills a process KILLS times (default 100) with SIGKILL at random moments while it
# turns the data folder's encryption on and off and changes the password, and checks
# after each kill that a start opens the folder with the old or the new password and
# that every file is whole. Builds the one test program it needs into build-tests/.
#   bash scripts/encryption-kills.sh [kills]
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_TESTS=ON >/dev/null
cmake --build build-tests --target core_tst_dataencryption
MORVANE_KILLS=${1:-100} QT_QPA_PLATFORM=offscreen DBUS_SESSION_BUS_ADDRESS=disabled: \
  build-tests/tests/core_tst_dataencryption killsAtRandomMomentsNeverLoseData
