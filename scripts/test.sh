#!/usr/bin/env bash
# Installs what the build needs, builds everything and runs every test, plainly and under the
# sanitizers, fuzzes the data readers for a bounded time, then runs the tests again on 64-bit
# ARM under emulation.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
jobs=$(nproc)
for preset in debug asan; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
scripts/fuzz.sh
scripts/arm64.sh
