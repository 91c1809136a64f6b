#!/usr/bin/env bash
# Configures and builds the whole suite in build/ (or in $BUILD_DIR), the way
# the project's developers build it: warnings are errors (SUITE_WERROR), and
# the programs carry their own copy of the C++ runtime (SUITE_STATIC_RUNTIME).
# Further words go to CMake's configure step and may override that, e.g.
# tools/build.sh -DCMAKE_BUILD_TYPE=Debug. A new folder gets the Ninja
# generator (or CMake's CMAKE_GENERATOR from the environment); an existing one
# keeps the generator it was made with.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
build_dir=${BUILD_DIR:-$root/build}
generator=()
[ -f "$build_dir/CMakeCache.txt" ] || [ -n "${CMAKE_GENERATOR:-}" ] || generator=(-G Ninja)
cmake -S "$root" -B "$build_dir" "${generator[@]}" -DSUITE_WERROR=ON -DSUITE_STATIC_RUNTIME=ON "$@" >/dev/null
cmake --build "$build_dir" --parallel
