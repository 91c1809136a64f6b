#!/usr/bin/env bash
# Installs what the build needs when it is missing, all from Debian's packages:
# a C++ compiler, CMake, Ninja, GoogleTest, Google Benchmark, and man (to render
# the manual pages in the tests).
#   setup.sh          what the build and the tests need
#   setup.sh --clang  also clang, to build with it
#   setup.sh --make   also make, for CMake's Makefile generator
#   setup.sh --fuzz   also clang with its libFuzzer runtime, for the fuzz build
#   setup.sh --format also clang-format 16, the version the sources are laid out by
set -euo pipefail

fuzz=0 clang=0 make=0 format=0
for arg in "$@"; do
  case "$arg" in
    --fuzz) fuzz=1 ;;
    --clang) clang=1 ;;
    --make) make=1 ;;
    --format) format=1 ;;
    *) echo "usage: tools/setup.sh [--clang] [--make] [--fuzz] [--format]" >&2; exit 64 ;;
  esac
done

missing=()
command -v g++ >/dev/null 2>&1 || missing+=(g++)
command -v cmake >/dev/null 2>&1 || missing+=(cmake)
command -v ninja >/dev/null 2>&1 || missing+=(ninja-build)
command -v man >/dev/null 2>&1 || missing+=(man-db)
if [ $clang -eq 1 ] && [ $fuzz -eq 0 ]; then
  command -v clang++ >/dev/null 2>&1 || missing+=(clang)
fi
if [ $make -eq 1 ]; then
  command -v make >/dev/null 2>&1 || missing+=(make)
fi
if [ $format -eq 1 ]; then
  command -v clang-format-16 >/dev/null 2>&1 || missing+=(clang-format-16)
fi
for pkg in libgtest-dev libbenchmark-dev; do
  dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'ok installed' || missing+=("$pkg")
done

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
