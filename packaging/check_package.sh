#!/usr/bin/env bash
# Checks the package made by packaging/make_package.sh in BUILD_DIR/packages/:
#   check_package.sh BUILD_DIR
#   - lintian reports no error and no warning on the Debian package;
#   - its fields: section science, the version from the build, a description,
#     dependencies found from the programs (the C library and the C++ runtime);
#   - its files: the four programs, their manual pages compressed and naming
#     the version, and the copyright and changelogs in /usr/share/doc;
#   - the programs extracted from the Debian package and from the tar archive
#     answer --version with "NAME VERSION".
set -uo pipefail
build_dir=$(cd "$1" && pwd)
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
programs=(kervantis mulberan torlesk quindo)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
fail() { echo "--- $1"; failed=1; }
debs=("$build_dir"/packages/*.deb)
tars=("$build_dir"/packages/*.tar.gz)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "--- not one .deb in $build_dir/packages"; exit 1; }
[ ${#tars[@]} -eq 1 ] && [ -f "${tars[0]}" ] || { echo "--- not one .tar.gz in $build_dir/packages"; exit 1; }
deb=${debs[0]} tar=${tars[0]}

# lintian warns when run as root; that line is no finding about the package.
if ! lintian --fail-on error,warning --pedantic --info "$deb" >"$work/lintian" 2>&1; then
  cat "$work/lintian"; fail "lintian reports errors or warnings on $(basename "$deb")"
fi

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Section)" = science ] || fail "Section is \"$(field Section)\", not science"
[ "$(field Version)" = "$version-1" ] || fail "Version is \"$(field Version)\", not $version-1"
[ -n "$(field Description)" ] || fail "no Description"
depends=$(field Depends)
for library in libc6 libstdc++6; do
  grep -q "$library" <<<"$depends" || fail "Depends does not name $library: $depends"
done

dpkg-deb -x "$deb" "$work/deb" || fail "dpkg-deb -x failed"
files=$(cd "$work/deb" && find . -type f | sed 's|^\./||' | sort)
expect=$( {
  printf 'usr/bin/%s\n' "${programs[@]}"
  printf 'usr/share/man/man1/%s.1.gz\n' "${programs[@]}"
  printf 'usr/share/doc/statistics-suite/%s\n' copyright changelog.gz changelog.Debian.gz
  echo usr/share/lintian/overrides/statistics-suite
} | sort)
[ "$files" = "$expect" ] || fail "the package holds: $(tr '\n' ' ' <<<"$files")"
for program in "${programs[@]}"; do
  page=$work/deb/usr/share/man/man1/$program.1.gz
  [ -f "$page" ] && { zcat "$page" | head -n 1 | grep -q "\"$program $version\""; } ||
    fail "the manual page of $program does not name \"$program $version\""
done

mkdir "$work/tar"
tar -xzf "$tar" -C "$work/tar" || fail "tar -xzf failed"
for program in "${programs[@]}"; do
  for binary in "$work/deb/usr/bin/$program" "$work"/tar/*/bin/"$program"; do
    [ "$("$binary" --version </dev/null | head -n 1)" = "$program $version" ] ||
      fail "${binary#"$work"/} does not answer --version with \"$program $version\""
  done
done
[ $failed -eq 0 ] && echo "package: $(basename "$deb") and $(basename "$tar") checked; lintian clean"
exit $failed
