#!/usr/bin/env bash
# How the programs link the C++ runtime, all four alike: check_runtime.sh
# static|shared PROGRAM_FILE...  With "static" (SUITE_STATIC_RUNTIME) none may
# need the shared libstdc++ or libgcc_s; with "shared" (the default, and every
# package) each must need the shared libstdc++, so that it gets its updates.
set -uo pipefail
kind=$1
shift
failed=0
for program in "$@"; do
  needed=$(readelf -d "$program" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p' | tr '\n' ' ')
  case $kind in
    static)
      if grep -Eq 'libstdc\+\+|libgcc_s' <<<"$needed"; then
        echo "--- $program needs the shared C++ runtime: $needed"; failed=1
      fi ;;
    shared)
      if ! grep -q 'libstdc++' <<<"$needed"; then
        echo "--- $program does not need the shared libstdc++: $needed"; failed=1
      fi ;;
    *) echo "usage: check_runtime.sh static|shared PROGRAM_FILE..."; exit 64 ;;
  esac
done
exit $failed
