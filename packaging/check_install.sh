#!/usr/bin/env bash
# Installs the built suite into a temporary prefix and checks that each program
# is there, runs from there, and has a manual page that renders, and that the
# licence and the changelog are installed as share/doc/statistics-suite/copyright
# and changelog:
#   check_install.sh BUILD_DIR VERSION PROGRAM...
set -uo pipefail
build_dir=$1 version=$2
shift 2
. "$(dirname "$0")/render_manual.sh"
prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT
if ! cmake --install "$build_dir" --prefix "$prefix" >"$prefix/install.log" 2>&1; then
  echo "--- cmake --install failed:"; cat "$prefix/install.log"; exit 1
fi
failed=0
for program in "$@"; do
  binary=$prefix/bin/$program
  page=$prefix/share/man/man1/$program.1
  if [ ! -x "$binary" ]; then echo "--- not installed: bin/$program"; failed=1; continue; fi
  if [ ! -f "$page" ]; then echo "--- not installed: share/man/man1/$program.1"; failed=1; continue; fi
  if [ "$("$binary" --version </dev/null | head -n 1)" != "$program $version" ]; then
    echo "--- installed $program does not answer --version with $version"; failed=1
  fi
  render_manual "$page" "$prefix/$program.txt" || failed=1
done
for document in copyright changelog; do
  [ -s "$prefix/share/doc/statistics-suite/$document" ] ||
    { echo "--- not installed: share/doc/statistics-suite/$document"; failed=1; }
done
exit $failed
