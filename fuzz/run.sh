#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, in build-fuzz/) and runs each one for a
# bounded time from its seed corpus; fails on the first crash, sanitizer
# report, hang (over 10 s for one input) or broken invariant.
#   fuzz/run.sh [SECONDS [TARGET...]]     default: 20 s for every target
# Each target splices in the pieces of fuzz/TARGET.dict, or of
# fuzz/answers.dict when it has none. New inputs found are kept in
# build-fuzz/corpus/TARGET, failing inputs in build-fuzz/artifacts/TARGET/.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-20}
shift || true
bash "$root/tools/setup.sh" --fuzz
build=${FUZZ_BUILD_DIR:-$root/build-fuzz}
cmake -S "$root" -B "$build" -G Ninja -DSUITE_FUZZ=ON -DSUITE_WERROR=ON -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target fuzzers

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for seeds in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$seeds")"); done
fi
for target in "${targets[@]}"; do
  binary=$build/fuzz/$target
  if [ ! -x "$binary" ]; then
    echo "$target: not built (its library is not in the tree)"
    continue
  fi
  corpus=$build/corpus/$target
  artifacts=$build/artifacts/$target
  mkdir -p "$corpus" "$artifacts"
  log=$build/$target.log
  # A target's own dictionary when it has one, else the answers.
  dict=$root/fuzz/$target.dict
  [ -f "$dict" ] || dict=$root/fuzz/answers.dict
  if "$binary" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=8192 \
      -dict="$dict" -print_final_stats=1 -artifact_prefix="$artifacts/" \
      "$corpus" "$root/fuzz/corpus/$target" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} runs in ${seconds} s, no failure"
  else
    echo "$target: FAILED; the input is in $artifacts/ and the log in $log"
    tail -n 60 "$log"
    exit 1
  fi
done
