#!/usr/bin/env bash
# Runs the whole suite RUNS times (default 3) while both cores are kept busy,
# and lists every test that failed in any run. Builds as scripts/test.sh does.
#   bash scripts/stress-tests.sh [runs]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-3}
bash scripts/install-deps.sh
cmake -S . -B build-tests -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMORVANE_TESTS=ON -DMORVANE_BENCH=ON >/dev/null
cmake --build build-tests -j"$(nproc)"
export DBUS_SESSION_BUS_ADDRESS=disabled:

# The load: one busy loop per core, stopped however this script ends.
load=()
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  load+=($!)
done
trap 'kill "${load[@]}" 2>/dev/null || true' EXIT

log=$(mktemp -d)
failed_runs=0
for run in $(seq "$runs"); do
  echo "== run $run of $runs"
  if ctest --test-dir build-tests -j"$(nproc)" --output-on-failure >"$log/run$run.txt" 2>&1; then
    tail -n 3 "$log/run$run.txt" | grep -E "tests passed" || true
  else
    failed_runs=$((failed_runs + 1))
    grep -E "^\s+[0-9]+ - .*\((Failed|Timeout|SEGFAULT|Subprocess aborted|Exception)" "$log/run$run.txt" | sed "s/^/run $run: /" || true
  fi
done
echo "logs: $log"
echo "$failed_runs of $runs runs had failures"
[ "$failed_runs" -eq 0 ]
