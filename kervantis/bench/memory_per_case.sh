#!/usr/bin/env bash
# The peak resident memory of whole runs in one command on 1 and 10 million
# cases (values with 2 decimals), and the bytes a case that makes: a
# benchmark to read, not a test. Builds the program in build/ when missing;
# the data files go to a temporary folder, removed at the end.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
program=${KERVANTIS:-$root/build/kervantis/kervantis}
[ -x "$program" ] || BUILD_DIR=$root/build bash "$root/tools/build.sh"
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
for n in 1000000 10000000; do
  awk -v n="$n" 'BEGIN { srand(2); print "pre,post"
    for (i = 0; i < n; i++) printf "%.2f,%.2f\n", rand() * 100, rand() * 100 }' >"$folder/pairs$n.csv"
  awk -v n="$n" 'BEGIN { srand(3); print "y,g"
    for (i = 0; i < n; i++) printf "%.2f,%s\n", rand() * 100, (i % 2 ? "B" : "A") }' >"$folder/groups$n.csv"
done
printf '| data | cases | peak memory (KiB) | bytes a case |\n|---|---|---|---|\n'
for n in 1000000 10000000; do
  for run in "paired columns|--paired pre,post $folder/pairs$n.csv" \
    "one column of differences|--paired pre $folder/pairs$n.csv" \
    "two samples|--two-sample y --group g $folder/groups$n.csv"; do
    read -r -a words <<<"${run#*|}"
    /usr/bin/time -f '%M' -o "$folder/peak" "$program" "${words[@]}" --max-memory 2G \
      --format json >/dev/null 2>&1 || true
    peak=$(tail -1 "$folder/peak")
    printf '| %s | %s | %s | %s |\n' "${run%%|*}" "$n" "$peak" "$((peak * 1024 / n))"
  done
done
