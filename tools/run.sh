#!/usr/bin/env bash
# Builds the suite and starts one program: tools/run.sh kervantis|mulberan|torlesk|quindo [words...]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
program=${1:-}
case "$program" in
  kervantis|mulberan|torlesk|quindo) shift ;;
  *) echo "usage: tools/run.sh kervantis|mulberan|torlesk|quindo [file names...]" >&2; exit 64 ;;
esac
build_dir=${BUILD_DIR:-$root/build}
BUILD_DIR=$build_dir bash "$root/tools/build.sh" >/dev/null
exec "$build_dir/$program/$program" "$@"
