#!/usr/bin/env bash
# The exact test of independence of MULBERAN's table analysis beside R's
# fisher.test, measured in one run on the same tables. A benchmark to read,
# not a test: nothing fails on a figure.
#
#   bash mulberan/bench/compare_exact_with_r.sh TABLES_FOLDER
#
# TABLES_FOLDER holds the tables, one CSV file a table, one row a line, no
# header.
# Builds the program (Release, linked wholly statically) in BUILD_DIR
# (default build-bench); for each CSV table of the folder, and a 2 x 2 table
# of n = 100,000 written here, times the program as a whole process
# (`mulberan table FILE --exact --max-time 10`, the default --max-memory 1G)
# with hyperfine (-N, the shortest of its runs) and takes its peak resident
# memory from /usr/bin/time; R's time is inside R (fisher.test at workspace
# 2e8, its allocation included, the shortest of REPETITIONS), each R
# computation stopped after R_TIME_LIMIT seconds (default 120).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${BUILD_DIR:-$root/build-bench}
tables=${1:?a folder of CSV tables is needed}
repetitions=${REPETITIONS:-3}
limit=${R_TIME_LIMIT:-120}
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DSUITE_STATIC_PROGRAMS=ON >/dev/null
cmake --build "$build_dir" --target mulberan -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" >/dev/null
program=$build_dir/mulberan/mulberan
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
cp "$tables"/*.csv "$folder"/
printf '25100,24900\n24900,25100\n' >"$folder/2x2_n100000.csv"

echo "| table | MULBERAN P | whole run (ms) | peak memory (MiB) | R fisher.test P | R inside R (ms) | R / MULBERAN |"
echo "|---|---|---|---|---|---|---|"
for file in "$folder"/*.csv; do
  name=$(basename "$file" .csv)
  json=$("$program" table "$file" --exact --max-time 10 --format json 2>/dev/null || true)
  p=$(python3 -c 'import json,sys
d = json.loads(sys.stdin.read())
v = d["exact_p_value"]
print("%.10g" % v if v is not None else "; ".join(d["problems"]))' <<<"$json")
  # -i: a run stopped by --max-time ends with status 1, and is timed so.
  hyperfine -N -i --warmup 1 --runs 5 --export-json "$folder/h.json" \
    "$program table $file --exact --max-time 10" >/dev/null 2>&1
  ms=$(python3 -c "import json,sys; print('%.1f' % (1000 * json.load(open(sys.argv[1]))['results'][0]['min']))" "$folder/h.json")
  kib=$( (/usr/bin/time -f %M "$program" table "$file" --exact --max-time 10 || true) 2>&1 \
    >/dev/null | tail -1)
  r=$(timeout "$limit" Rscript "$root/mulberan/bench/compare_exact_with_r.R" "$file" \
    "$repetitions" 2>/dev/null | tail -1) || r=""
  if [ -n "$r" ]; then
    IFS=$'\t' read -r r_ms r_p <<<"$r"
  else
    r_ms=">$((limit * 1000))"
    r_p="stopped after $limit s"
  fi
  ratio=$(python3 -c 'import sys
try: print("%.0f" % (float(sys.argv[1]) / float(sys.argv[2])))
except ValueError: print("")' "$r_ms" "$ms")
  mib=$(python3 -c 'import sys; print("%.0f" % (int(sys.argv[1]) / 1024))' "$kib")
  printf '| %s | %s | %s | %s | %s | %s | %s |\n' "$name" "$p" "$ms" "$mib" "$r_p" "$r_ms" "$ratio"
done
