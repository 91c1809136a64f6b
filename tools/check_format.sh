#!/usr/bin/env bash
# Checks that every C++ source and header git tracks is laid out as
# .clang-format says, by clang-format 16 (the version pinned here, since
# another version lays some constructs out differently). Lists the files that
# differ and fails; with --fix, lays them out instead.
#   check_format.sh [--fix]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
tool=clang-format-16
command -v "$tool" >/dev/null 2>&1 || { echo "check_format.sh: $tool not found (tools/setup.sh --format)" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$tool" -i --style=file "${files[@]}"
  exit 0
fi
differ=()
for f in "${files[@]}"; do
  if ! "$tool" --style=file --dry-run --Werror "$f" >/dev/null 2>&1; then differ+=("$f"); fi
done
if [ ${#differ[@]} -gt 0 ]; then
  echo "Laid out otherwise than .clang-format says (run tools/check_format.sh --fix):"
  printf '  %s\n' "${differ[@]}"
  exit 1
fi
echo "check_format.sh: ${#files[@]} files laid out as .clang-format says"
