#!/usr/bin/env bash
# Runs every libFuzzer harness for a long time (default 600 seconds each),
# from its seeds and the corpus kept from earlier runs, and prints one table
# row per harness: executions, edges covered (cov), features (ft) and the
# corpus size. The table goes into docs/FUZZING.md.
#
#   scripts/fuzz-long.sh [SECONDS] [HARNESS...]    e.g. scripts/fuzz-long.sh 600 fuzz_settings
#
# A harness that finds a fault keeps its input under build/fuzz/artifacts/;
# the script goes on with the others and fails at the end.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-600}
shift || true
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc)" >/dev/null
mkdir -p build/fuzz/artifacts
harnesses=("$@")
if [ ${#harnesses[@]} -eq 0 ]; then
  for h in build/fuzz/tests/fuzz/fuzz_*; do [ -x "$h" ] && harnesses+=("$(basename "$h")"); done
fi
failed=0
echo "| Harness | Seconds | Executions | Edges (cov) | Features (ft) | Corpus | Result |"
echo "|---|---|---|---|---|---|---|"
for name in "${harnesses[@]}"; do
  harness=build/fuzz/tests/fuzz/$name
  corpus=build/fuzz/corpus/$name
  seeds=tests/fuzz/seeds/${name#fuzz_}
  log=build/fuzz/$name.long.log
  mkdir -p "$corpus"
  result=clean
  "$harness" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/$name-" "$corpus" $( [ -d "$seeds" ] && echo "$seeds" ) >"$log" 2>&1 ||
    { result="FAULT (see $log)"; failed=1; }
  done_line=$(grep -E "^#[0-9]+[[:space:]]+DONE" "$log" | tail -1 || true)
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  cov=$(sed -n 's/.* cov: \([0-9]*\).*/\1/p' <<<"$done_line")
  ft=$(sed -n 's/.* ft: \([0-9]*\).*/\1/p' <<<"$done_line")
  corp=$(sed -n 's/.* corp: \([0-9]*\/[0-9]*[a-zA-Z]*\).*/\1/p' <<<"$done_line")
  echo "| $name | $seconds | ${execs:-?} | ${cov:-?} | ${ft:-?} | ${corp:-?} | $result |"
done
exit $failed
