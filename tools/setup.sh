#!/usr/bin/env bash
# Installs what the build needs when it is missing, all from Debian's packages:
# a C++ compiler, CMake, Ninja, GoogleTest, Google Benchmark, and man (to render
# the manual pages in the tests).
#   setup.sh            what the build and the tests need
#   setup.sh --programs only what building a program needs (a C++ compiler,
#                       CMake, Ninja), as tools/run.sh builds
#   setup.sh --clang    also clang, to build with it
#   setup.sh --make     also make, for CMake's Makefile generator
#   setup.sh --fuzz     also clang with its libFuzzer runtime, for the fuzz build
#   setup.sh --format   also clang-format 16, the version the sources are laid out by
#   setup.sh --package  also what making and checking the package needs
#                       (dpkg-shlibdeps and file for CPack, lintian)
# Nothing is installed, and apt-get is not needed, when everything is there.
set -euo pipefail

programs=0 fuzz=0 clang=0 make=0 format=0 package=0
for arg in "$@"; do
  case "$arg" in
    --programs) programs=1 ;;
    --fuzz) fuzz=1 ;;
    --clang) clang=1 ;;
    --make) make=1 ;;
    --format) format=1 ;;
    --package) package=1 ;;
    *) echo "usage: tools/setup.sh [--programs] [--clang] [--make] [--fuzz] [--format] [--package]" >&2; exit 64 ;;
  esac
done

# installed PACKAGE: whether Debian's package is installed (never, without dpkg)
installed() {
  command -v dpkg-query >/dev/null 2>&1 &&
    dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q 'ok installed'
}

missing=()
# Any C++ compiler CMake finds will do: the one named by CXX, else c++ or g++.
if ! command -v "${CXX:-c++}" >/dev/null 2>&1 && ! command -v g++ >/dev/null 2>&1; then
  missing+=(g++)
fi
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v ninja >/dev/null 2>&1 || missing+=(ninja-build)
if [ $programs -eq 0 ]; then
  command -v man >/dev/null 2>&1 || missing+=(man-db)
  for pkg in libgtest-dev libbenchmark-dev; do
    installed "$pkg" || missing+=("$pkg")
  done
fi
if [ $clang -eq 1 ] && [ $fuzz -eq 0 ]; then
  command -v clang++ >/dev/null 2>&1 || missing+=(clang)
fi
if [ $make -eq 1 ]; then
  command -v make >/dev/null 2>&1 || missing+=(make)
fi
if [ $format -eq 1 ]; then
  command -v clang-format-16 >/dev/null 2>&1 || missing+=(clang-format-16)
fi
if [ $package -eq 1 ]; then
  command -v dpkg-shlibdeps >/dev/null 2>&1 || missing+=(dpkg-dev)
  command -v file >/dev/null 2>&1 || missing+=(file)
  command -v lintian >/dev/null 2>&1 || missing+=(lintian)
fi

# libFuzzer comes with clang's runtime libraries, a package of its own.
libfuzzer_links() {
  local dir status
  command -v clang++ >/dev/null 2>&1 || return 1
  dir=$(mktemp -d)
  printf '%s\n' '#include <cstddef>' '#include <cstdint>' \
    'extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t*, std::size_t) { return 0; }' \
    >"$dir/probe.cpp"
  clang++ -fsanitize=fuzzer,address,undefined "$dir/probe.cpp" -o "$dir/probe" >/dev/null 2>&1
  status=$?
  rm -rf "$dir"
  return $status
}
if [ $fuzz -eq 1 ] && ! libfuzzer_links; then
  if command -v clang++ >/dev/null 2>&1; then
    missing+=("libclang-rt-$(clang++ -dumpversion | cut -d. -f1)-dev")
  else
    missing+=(clang libclang-rt-dev)
  fi
fi

if [ ${#missing[@]} -gt 0 ]; then
  if ! command -v apt-get >/dev/null 2>&1; then
    echo "tools/setup.sh: missing ${missing[*]}, and there is no apt-get to install them: please install them" >&2
    exit 1
  fi
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}"
fi
if [ $fuzz -eq 1 ] && ! libfuzzer_links; then
  echo "clang++ cannot link a libFuzzer target" >&2
  exit 1
fi
