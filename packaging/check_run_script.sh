#!/usr/bin/env bash
# tools/run.sh on a copy of the source tree whose torlesk does not compile:
# one line on standard error says it is building, then the compiler's error and
# a closing message follow, the status is 1, and nothing else (no other
# program, no test) is built. It runs where apt-get, dpkg-query and sudo fail
# (stand-ins first on PATH), as on a machine without them: with a compiler,
# CMake and Ninja at hand it calls none of them, and the new build folder is
# configured without the tests (no GoogleTest needed) and with the programs'
# own C++ runtime.   check_run_script.sh
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/src"
(cd "$root" && git ls-files -z | xargs -0 cp --parents -t "$work/src") ||
  { echo "--- could not copy the source tree"; exit 1; }
echo 'int broken_on_purpose = ;' >>"$work/src/torlesk/src/main.cpp"
mkdir "$work/no-apt"
for tool in apt-get dpkg-query sudo; do
  printf '#!/bin/sh\necho "%s $*" >>"%s"\nexit 1\n' "$tool" "$work/calls" >"$work/no-apt/$tool"
  chmod +x "$work/no-apt/$tool"
done
PATH=$work/no-apt:$PATH BUILD_DIR=$work/b bash "$work/src/tools/run.sh" torlesk --version \
  </dev/null >"$work/out" 2>"$work/err"
status=$?
failed=0
fail() { echo "--- $1"; failed=1; }
[ $status -eq 1 ] || fail "a failed build exits with $status, not 1"
[ ! -s "$work/out" ] || fail "a failed build writes to standard output: $(head -n 3 "$work/out")"
[ "$(head -n 1 "$work/err")" = "tools/run.sh: building torlesk in $work/b ..." ] ||
  fail "the first line is not the building line: $(head -n 1 "$work/err")"
grep -q "broken_on_purpose" "$work/err" || fail "the compiler's error is not shown"
[ "$(tail -n 1 "$work/err")" = "tools/run.sh: building torlesk failed; the build's messages are above" ] ||
  fail "no closing message: $(tail -n 1 "$work/err")"
[ ! -e "$work/calls" ] || fail "tools/run.sh called: $(tr '\n' ';' <"$work/calls")"
grep -qx 'BUILD_TESTING:BOOL=OFF' "$work/b/CMakeCache.txt" || fail "a new build folder is configured with the tests"
grep -qx 'SUITE_STATIC_RUNTIME:BOOL=ON' "$work/b/CMakeCache.txt" ||
  fail "a new build folder is configured without SUITE_STATIC_RUNTIME"
for other in kervantis/kervantis mulberan/mulberan quindo/quindo console/console_tests; do
  [ ! -e "$work/b/$other" ] || fail "run.sh torlesk also built $other"
done
[ $failed -eq 0 ] || { echo "--- standard error was:"; cat "$work/err"; }
[ $failed -eq 0 ] && echo "tools/run.sh: a failed build is shown and ends with status 1"
exit $failed
