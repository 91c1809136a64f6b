#!/usr/bin/env bash
# A packager's build of the programs alone, from the source tree, in a scratch
# folder: configure with BUILD_TESTING=OFF (further words go to the configure
# step, e.g. -G "Unix Makefiles"), build, then install each component and all
# of them stripped. Checks that
#   - the configure step gives no warning and never looks for GoogleTest or
#     Google Benchmark;
#   - only the four programs are built as executables (no tests, no benchmarks);
#   - component "programs" installs just the programs, "manuals" just the
#     manual pages, "documents" just the licence and the changelog, and
#     "cmake --install --strip" all three, with stripped programs that answer
#     --version and link the shared C++ runtime (SUITE_STATIC_RUNTIME is off
#     by default).
#   check_programs_only.sh [CONFIGURE WORDS...]
set -uo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
programs=(kervantis mulberan torlesk quindo)
failed=0
fail() { echo "--- $1"; failed=1; }

if ! cmake -S "$root" -B "$work/b" -DBUILD_TESTING=OFF "$@" >"$work/configure.log" 2>&1; then
  cat "$work/configure.log"; echo "--- configure failed"; exit 1
fi
grep -q "CMake Warning" "$work/configure.log" &&
  { cat "$work/configure.log"; fail "the configure step gives warnings"; }
grep -E "^(GTest_DIR|GTEST_|benchmark_DIR)" "$work/b/CMakeCache.txt" &&
  fail "the configure step looked for GoogleTest or Google Benchmark"

if ! cmake --build "$work/b" --parallel "${JOBS:-$(nproc)}" >"$work/build.log" 2>&1; then
  cat "$work/build.log"; echo "--- build failed"; exit 1
fi
built=$(cd "$work/b" && find . -name CMakeFiles -prune -o -type f -perm -u+x -print |
        sed 's|.*/||' | sort | tr '\n' ' ')
[ "$built" = "kervantis mulberan quindo torlesk " ] ||
  fail "the executables built are \"$built\", not the four programs alone"

# installed PREFIX: the files under PREFIX, one per line, sorted
installed() { (cd "$1" && find . -type f | sed 's|^\./||' | sort); }
expect_programs=$(printf 'bin/%s\n' "${programs[@]}" | sort)
expect_manuals=$(printf 'share/man/man1/%s.1\n' "${programs[@]}" | sort)
expect_documents=$(printf 'share/doc/statistics-suite/%s\n' changelog copyright)

cmake --install "$work/b" --prefix "$work/programs" --component programs >/dev/null ||
  fail "cmake --install --component programs failed"
[ "$(installed "$work/programs")" = "$expect_programs" ] ||
  fail "component programs installs: $(installed "$work/programs" | tr '\n' ' ')"
cmake --install "$work/b" --prefix "$work/manuals" --component manuals >/dev/null ||
  fail "cmake --install --component manuals failed"
[ "$(installed "$work/manuals")" = "$expect_manuals" ] ||
  fail "component manuals installs: $(installed "$work/manuals" | tr '\n' ' ')"

cmake --install "$work/b" --prefix "$work/documents" --component documents >/dev/null ||
  fail "cmake --install --component documents failed"
[ "$(installed "$work/documents")" = "$expect_documents" ] ||
  fail "component documents installs: $(installed "$work/documents" | tr '\n' ' ')"

cmake --install "$work/b" --prefix "$work/all" --strip >/dev/null || fail "cmake --install --strip failed"
[ "$(installed "$work/all")" = "$(printf '%s\n%s\n%s\n' "$expect_programs" "$expect_manuals" \
                                   "$expect_documents" | sort)" ] ||
  fail "cmake --install --strip installs: $(installed "$work/all" | tr '\n' ' ')"
for program in "${programs[@]}"; do
  binary=$work/all/bin/$program
  [ -x "$binary" ] || continue
  readelf -S "$binary" | grep -q '\.symtab' && fail "installed $program is not stripped"
  "$binary" --version </dev/null | grep -q "^$program " || fail "installed $program does not answer --version"
done
bash "$root/packaging/check_runtime.sh" shared "${programs[@]/#/$work/all/bin/}" ||
  fail "the programs do not link the shared C++ runtime by default"
[ $failed -eq 0 ] && echo "programs alone: configured, built and installed ($(du -sh "$work/all/bin" | cut -f1) of programs, stripped)"
exit $failed
