#!/usr/bin/env bash
# Builds the suite with its tests and runs every test through CTest. Further
# words are passed to CMake's configure step, e.g. tools/test.sh
# -DSUITE_SANITIZE=ON (with BUILD_DIR=build-sanitize, to keep it apart from
# build/). Warnings are errors here, as in tools/build.sh.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
BUILD_DIR=$build_dir bash "$root/tools/build.sh" -DBUILD_TESTING=ON "$@"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
