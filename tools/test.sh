#!/usr/bin/env bash
# Builds the suite and runs every test through CTest. Further words are passed
# to CMake's configure step, e.g. tools/test.sh -DSUITE_SANITIZE=ON (with
# BUILD_DIR=build-sanitize, to keep it apart from build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build}
BUILD_DIR=$build_dir bash "$root/tools/build.sh" "$@"
ctest --test-dir "$build_dir" --output-on-failure --parallel "$(nproc)"
