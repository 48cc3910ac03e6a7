#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer) and runs each for a bounded time from a corpus
# seeded with the shipped data. FUZZ_SECONDS sets the time per target (20 by default); a
# finding is saved under build/fuzz/findings and fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-20}
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)"
build=build/fuzz
mkdir -p "$build/findings"
failed=0
while read -r program seeds; do
  name=$(basename "$program")
  corpus="$build/corpus/$name"
  mkdir -p "$corpus"
  for seed in $seeds; do
    if [ -d "$seed" ]; then cp -r "$seed"/. "$corpus"; else cp "$seed" "$corpus"; fi
  done
  log="$build/findings/$name.log"
  echo "== fuzz $name (${seconds} s) =="
  if ASAN_OPTIONS=detect_leaks=1 "$program" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -dict=fuzz/json.dict -artifact_prefix="$build/findings/$name-" \
      -print_final_stats=1 "$corpus" >"$log" 2>&1; then
    grep -E "^(stat::number_of_executed_units|Done)" "$log" || true
  else
    tail -n 60 "$log"
    echo "fuzz $name: a finding, see $log"
    failed=1
  fi
done <"$build/fuzz/targets.txt"
exit $failed
