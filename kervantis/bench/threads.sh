#!/usr/bin/env bash
# KERVANTIS in one command on 1, 2, 4, 8 and all threads, in one run: two
# large problems (5000 pairs at three decimals; 1000 against 1000 values at
# one decimal, whose rank test takes 7.1 GiB) timed once each, and the data
# sets of the comparison with R timed with hyperfine (the shortest of
# 40 x REPETITIONS runs) on one thread and on the default, all cores. A
# benchmark to read, not a test: nothing fails on a figure.
#
#   bash kervantis/bench/threads.sh [REPETITIONS]
#
# Builds the program as compare_with_r.sh does (Release, wholly static) in
# BUILD_DIR (default build-bench); needs R (for the comparison's data sets),
# hyperfine and python3.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${BUILD_DIR:-$root/build-bench}
repetitions=${1:-5}
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DSUITE_STATIC_PROGRAMS=ON >/dev/null
cmake --build "$build_dir" --target kervantis -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" >/dev/null
program=$build_dir/kervantis/kervantis
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cores=$(nproc)
python3 - "$folder" <<'PY'
import random, sys
folder = sys.argv[1]
random.seed(20270103)
with open(folder + "/pairs.csv", "w") as f:
    f.write("pre,post\n")
    for _ in range(5000):
        a = random.uniform(0, 10)
        f.write("%.3f,%.3f\n" % (a, a + random.gauss(0.05, 1)))
with open(folder + "/samples.csv", "w") as f:
    f.write("y,g\n")
    for i in range(2000):
        f.write("%.1f,%s\n" % (random.gauss(5 if i < 1000 else 5.1, 1), "a" if i < 1000 else "b"))
PY
echo "| problem | threads | seconds | peak memory (MiB) |"
echo "|---|---|---|---|"
for problem in "paired n=5000 K=3" "1000 vs 1000 K=1"; do
  if [ "$problem" = "paired n=5000 K=3" ]; then
    arguments=(--paired pre,post --power 3 "$folder/pairs.csv")
  else
    arguments=(--two-sample y --group g --power 1 --max-memory 8G "$folder/samples.csv")
  fi
  reference=""
  for threads in 1 2 4 8 "$cores"; do
    measured=$(/usr/bin/time -f '%e %M' "$program" "${arguments[@]}" --threads "$threads" \
      --format json 2>&1 >"$folder/out.json" | tail -1)
    # Every number of threads gives the same figures.
    if [ -z "$reference" ]; then cp "$folder/out.json" "$folder/reference.json"; reference=1; fi
    cmp -s "$folder/out.json" "$folder/reference.json" || echo "figures differ at $threads threads"
    read -r seconds kib <<<"$measured"
    printf '| %s | %s | %s | %.0f |\n' "$problem" "$threads" "$seconds" "$((kib / 1024))"
  done
done
Rscript "$root/kervantis/bench/compare_with_r.R" "$folder" >/dev/null
echo
echo "| data | 1 thread (ms) | $cores threads (ms) |"
echo "|---|---|---|"
while IFS=$'\t' read -r -a words; do
  name=${words[0]}
  arguments=("${words[@]:1}")
  row="| $name"
  for threads in 1 "$cores"; do
    command=$(printf '%q ' "$program" "${arguments[@]}" --threads "$threads")
    hyperfine -N --warmup 20 --runs $((repetitions * 40)) --export-json "$folder/h.json" \
      "$command" >/dev/null 2>&1
    row+=" | $(python3 -c "import json,sys; print('%.2f' % (1000 * json.load(open(sys.argv[1]))['results'][0]['min']))" "$folder/h.json")"
  done
  echo "$row |"
done <"$folder/cases.tsv"
