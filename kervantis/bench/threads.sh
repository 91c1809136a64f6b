#!/usr/bin/env bash
# KERVANTIS on 1, 2, 4, 8 and all threads, in one run: the exact engine
# alone on the smaller tails of two large problems (5000 pairs at three
# decimals; 1000 against 1000 values at one decimal), timed once each by
# kervantis_bench (BM_ExactTailOnThreads); the same two problems in one
# command, whole (tests, estimates and intervals), timed once each with their
# peak resident memory; the rank tests of 500 against 500 tied values and of
# 1000 against 1000 untied ones at the default --max-memory 1G, with their
# peak memory; and the data sets of the comparison with R timed with
# hyperfine (the shortest of 40 x REPETITIONS runs) on one thread and on the
# default, all cores. A benchmark to read, not a test: nothing fails on a
# figure.
#
#   bash kervantis/bench/threads.sh [REPETITIONS]
#
# Builds the program as compare_with_r.sh does (Release, wholly static) and
# the benchmark program in BUILD_DIR (default build-bench); needs Google
# Benchmark, R (for the comparison's data sets), hyperfine and python3.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${BUILD_DIR:-$root/build-bench}
repetitions=${1:-5}
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON \
  -DSUITE_STATIC_PROGRAMS=ON >/dev/null
cmake --build "$build_dir" --target kervantis kervantis_bench \
  -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" >/dev/null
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
# 500 against 500 values of one law at one decimal (heavy ties), and 1000
# against 1000 distinct whole numbers taken in turn (no ties): both near
# the middle of their distributions, where the tail is widest.
with open(folder + "/tied.csv", "w") as f:
    f.write("y,g\n")
    for i in range(1000):
        f.write("%.1f,%s\n" % (random.gauss(5, 1), "a" if i < 500 else "b"))
with open(folder + "/untied.csv", "w") as f:
    f.write("y,g\n")
    for i, v in enumerate(random.sample(range(100000), 2000)):
        f.write("%d,%s\n" % (v, "a" if i % 2 == 0 else "b"))
PY
echo "The engine alone, each test's smaller tail (kervantis_bench):"
echo
echo "| problem | threads | seconds | table (MiB) |"
echo "|---|---|---|---|"
"$build_dir/kervantis/kervantis_bench" --benchmark_filter='BM_ExactTailOnThreads' \
  --benchmark_format=json 2>/dev/null | python3 -c '
import json, sys
names = ["paired n=5000 K=3, ranks", "paired n=5000 K=3, values",
         "1000 vs 1000 K=1, ranks", "1000 vs 1000 K=1, values"]
rows = []
for b in json.load(sys.stdin)["benchmarks"]:
    parts = dict(p.split(":") for p in b["name"].split("/")[1:3])
    rows.append((int(parts["problem"]), int(parts["threads"]), b["real_time"] / 1000.0,
                 b["table_MiB"]))
for problem, threads, seconds, table in sorted(rows):
    print("| %s | %d | %.2f | %.0f |" % (names[problem], threads, seconds, table))
'
echo
echo "The rank tests at the default --max-memory 1G, in one command (4 threads):"
echo
echo "| data | rank test | its table (MiB) | seconds | peak memory (MiB) |"
echo "|---|---|---|---|---|"
for data in tied untied; do
  measured=$(/usr/bin/time -f '%e %M' "$program" --two-sample y --group g --threads 4 \
    --format json "$folder/$data.csv" 2>&1 >"$folder/out.json" | tail -1 || true)
  read -r seconds kib <<<"$measured"
  python3 - "$folder/out.json" "$data" "$seconds" "$((kib / 1024))" <<'PY'
import json, sys
tests = {t["test"]: t for t in json.load(open(sys.argv[1]))["tests"]}
rank = tests["wilcoxon_mann_whitney"]
name = {"tied": "500 vs 500 K=1", "untied": "1000 vs 1000 untied"}[sys.argv[2]]
print("| %s | %s | %.0f | %s | %s |" % (name, "made" if rank["fits"] else "refused",
                                        rank["memory"] / 1048576, sys.argv[3], sys.argv[4]))
PY
done
echo
echo "In one command, whole:"
echo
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
