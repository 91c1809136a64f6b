#!/usr/bin/env bash
# Speed and memory of KERVANTIS in one command beside R's coin and
# exactRankTests packages, measured in one run on the same whole numbers. A
# benchmark to read, not a test: nothing fails on a figure.
#
#   bash kervantis/bench/compare_with_r.sh [REPETITIONS]
#
# Builds the program (Release, linked wholly statically: SUITE_STATIC_PROGRAMS)
# in BUILD_DIR (default build-bench), installs
# Debian's R packages when they are missing, lets compare_with_r.R write the
# data sets and time R's computations, then times the program as a whole
# process with hyperfine (-N: no shell in between; the shortest of 40 runs a
# repetition, as for R the shortest of its repetitions) and takes its peak
# resident memory from /usr/bin/time. The program's whole run gives every
# test's estimate and interval too. The ratio column sets the program
# against R's fastest way to the same two exact tests: for each, the faster
# of coin and exactRankTests, summed; the last two set it against R's
# fastest interval of the rank test alone (coin's exact one for two samples,
# R's own, approximate with ties, for both designs).
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${BUILD_DIR:-$root/build-bench}
repetitions=${1:-5}
if ! Rscript -e 'library(coin); library(exactRankTests)' >/dev/null 2>&1; then
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get install -y r-base-core r-cran-coin r-cran-exactranktests hyperfine
fi
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
  -DSUITE_STATIC_PROGRAMS=ON >/dev/null
cmake --build "$build_dir" --target kervantis -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" >/dev/null
program=$build_dir/kervantis/kervantis
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
limit=${R_TIME_LIMIT:-120}  # seconds for one R computation, repetitions included
Rscript "$root/kervantis/bench/compare_with_r.R" "$folder"
while IFS=$'\t' read -r index name test way; do
  ms=$(timeout "$limit" Rscript "$root/kervantis/bench/compare_with_r.R" "$folder" \
    "$repetitions" "$index" "$test" "$way" 2>/dev/null | tail -1) || ms=""
  [ -n "$ms" ] || ms="NA"
  printf '%s\t%s\t%s\t%s\n' "$name" "$test" "$way" "$ms" >>"$folder/r.tsv"
done <"$folder/computations.tsv"

fastest_r() {  # data set, test: the faster way's milliseconds and name
  awk -F'\t' -v d="$1" -v t="$2" '$1 == d && $2 == t && $4 != "NA" {
      if (best == "" || $4 + 0 < best + 0) { best = $4; way = $3 } }
    END { print best "\t" way }' "$folder/r.tsv"
}
echo "| data | KERVANTIS whole run (ms) | peak memory (MiB) | fastest R rank test (ms) | fastest R Pitman test (ms) | R / KERVANTIS | R's rank-test interval (ms) | R interval / KERVANTIS |"
echo "|---|---|---|---|---|---|---|---|"
while IFS=$'\t' read -r -a words; do
  name=${words[0]}
  arguments=("${words[@]:1}")
  command=$(printf '%q ' "$program" "${arguments[@]}")
  # A run takes a millisecond or two, of which the system's start of a
  # process varies by as much again on a shared machine: many runs, so that
  # the shortest is the program's own time.
  hyperfine -N --warmup 20 --runs $((repetitions * 40)) --export-json "$folder/h.json" \
    "$command" >/dev/null 2>&1
  ms=$(python3 -c "import json,sys; print('%.1f' % (1000 * json.load(open(sys.argv[1]))['results'][0]['min']))" "$folder/h.json")
  kib=$(/usr/bin/time -f %M "$program" "${arguments[@]}" 2>&1 >/dev/null | tail -1)
  IFS=$'\t' read -r rank rank_way <<<"$(fastest_r "$name" rank)"
  IFS=$'\t' read -r pitman pitman_way <<<"$(fastest_r "$name" pitman)"
  IFS=$'\t' read -r interval interval_way <<<"$(fastest_r "$name" interval)"
  ratio=$(awk -v a="$rank" -v b="$pitman" -v k="$ms" 'BEGIN { printf "%.0f", (a + b) / k }')
  interval_ratio=$(awk -v a="$interval" -v k="$ms" 'BEGIN { printf "%.2f", a / k }')
  printf '| %s | %s | %.1f | %s (%s) | %s (%s) | %s | %s (%s) | %s |\n' "$name" "$ms" \
    "$(awk -v k="$kib" 'BEGIN { print k / 1024 }')" "$rank" "$rank_way" "$pitman" "$pitman_way" \
    "$ratio" "$interval" "$interval_way" "$interval_ratio"
done <"$folder/cases.tsv"
echo
echo "Every R computation (ms, shortest of $repetitions; NA: more than ${limit} s in all, or failed):"
awk -F'\t' '{ printf "  %s, %s test: %s %s\n", $1, $2, $3, $4 }' "$folder/r.tsv"
