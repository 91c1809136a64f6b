#!/usr/bin/env bash
# Makes the suite's package, a Debian package and a tar archive, in
# build-package/packages/ (or $BUILD_DIR/packages/):
#   bash packaging/make_package.sh [CONFIGURE WORDS...]
# The programs alone (BUILD_TESTING=OFF), in Release, with the shared C++
# runtime (SUITE_STATIC_RUNTIME=OFF) and the compiler and linker flags of a
# Debian package build (dpkg-buildflags, with every hardening feature), then
# CPack's DEB and TGZ generators over the install components. Further words go
# to the configure step. packaging/check_package.sh checks the result.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build_dir=${BUILD_DIR:-$root/build-package}
bash "$root/tools/setup.sh" --programs --package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
# CMake reads no CPPFLAGS: the preprocessor's flags go with the compiler's.
cxxflags="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)"
ldflags=$(dpkg-buildflags --get LDFLAGS)
generator=()
[ -f "$build_dir/CMakeCache.txt" ] || [ -n "${CMAKE_GENERATOR:-}" ] || generator=(-G Ninja)
cmake -S "$root" -B "$build_dir" "${generator[@]}" -DCMAKE_BUILD_TYPE=Release \
  -DBUILD_TESTING=OFF -DSUITE_STATIC_RUNTIME=OFF -DCMAKE_CXX_FLAGS="$cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" "$@" >/dev/null
if ! cmake --build "$build_dir" --parallel >"$build_dir/build.log" 2>&1; then
  cat "$build_dir/build.log" >&2
  echo "make_package.sh: the build failed; its messages are above" >&2
  exit 1
fi
rm -rf "$build_dir/packages"
if ! cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir/packages" -G "DEB;TGZ" \
     >"$build_dir/cpack.log" 2>&1; then
  cat "$build_dir/cpack.log" >&2
  echo "make_package.sh: cpack failed; its messages are above" >&2
  exit 1
fi
rm -rf "$build_dir/packages/_CPack_Packages"
ls "$build_dir"/packages/*.deb "$build_dir"/packages/*.tar.gz
