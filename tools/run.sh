#!/usr/bin/env bash
# Builds one program (only that program, in build/ or $BUILD_DIR) and starts it:
#   tools/run.sh kervantis|mulberan|torlesk|quindo [words...]
# The words go to the program. While building, one line on standard error says
# so; a failed build shows the build's messages and exits with status 1.
# It needs only a C++ compiler, CMake and Ninja (installed when missing): a new
# build folder is configured without the tests (BUILD_TESTING=OFF; tools/test.sh
# turns them on in the same folder), and with the programs' own copy of the C++
# runtime (SUITE_STATIC_RUNTIME), which starts them faster.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
case "$program" in
  kervantis|mulberan|torlesk|quindo) shift ;;
  *) echo "usage: tools/run.sh kervantis|mulberan|torlesk|quindo [words...]" >&2; exit 64 ;;
esac
build_dir=${BUILD_DIR:-$root/build}
bash "$root/tools/setup.sh" --programs >&2

echo "tools/run.sh: building $program in $build_dir ..." >&2
log=$(mktemp)
first=()
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  first=(-DBUILD_TESTING=OFF)
  [ -n "${CMAKE_GENERATOR:-}" ] || first+=(-G Ninja)
fi
if ! { cmake -S "$root" -B "$build_dir" "${first[@]}" -DSUITE_STATIC_RUNTIME=ON &&
       cmake --build "$build_dir" --target "$program"; } >"$log" 2>&1; then
  cat "$log" >&2
  rm -f "$log"
  echo "tools/run.sh: building $program failed; the build's messages are above" >&2
  exit 1
fi
rm -f "$log"
exec "$build_dir/$program/$program" "$@"
