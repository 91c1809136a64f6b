#!/usr/bin/env bash
# Speed and memory of KERVANTIS in one command beside R's coin and
# exactRankTests packages, measured in one run on the same whole numbers (see
# compare_with_r.R). A benchmark to read, not a test: nothing fails on a
# figure. Builds the program (Release) in BUILD_DIR (default build-bench),
# installs Debian's R packages when they are missing, and prints a table.
#
#   bash kervantis/bench/compare_with_r.sh [REPETITIONS]
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build_dir=${BUILD_DIR:-$root/build-bench}
if ! Rscript -e 'library(coin); library(exactRankTests)' >/dev/null 2>&1; then
  sudo apt-get install -y r-base-core r-cran-coin r-cran-exactranktests
fi
cmake -S "$root" -B "$build_dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF >/dev/null
cmake --build "$build_dir" --target kervantis -j "${CMAKE_BUILD_PARALLEL_LEVEL:-4}" >/dev/null
Rscript "$root/kervantis/bench/compare_with_r.R" "$build_dir/kervantis/kervantis" "${1:-5}"
