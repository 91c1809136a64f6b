#!/usr/bin/env bash
# Renders every manual page generated into MAN_DIR (the build tree's man/) and
# checks its sections, that the version was put in (the heading names
# "PROGRAM VERSION", and no @PLACEHOLDER@ is left), that its date is the
# date CHANGELOG.md gives the release of VERSION ("## VERSION — DATE"), and
# that the exit statuses are listed in order:   check_manuals.sh MAN_DIR VERSION
set -uo pipefail
. "$(dirname "$0")/render_manual.sh"
man_dir=$1 version=$2
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failed=0
pages=0
changelog=$(dirname "$0")/../CHANGELOG.md
released=$(sed -n "s/^## ${version//./\\.} — \([0-9-]*\).*/\1/p" "$changelog" | head -n 1)
[ -n "$released" ] || { echo "--- $changelog: no release $version with its date"; failed=1; }
for page in "$man_dir"/*.1; do
  [ -f "$page" ] || continue
  pages=$((pages + 1))
  name=$(basename "$page" .1)
  render_manual "$page" "$out" || failed=1
  head -n 1 "$page" | grep -q "\"$name $version\"" ||
    { echo "--- $page: the heading does not name \"$name $version\": $(head -n 1 "$page")"; failed=1; }
  head -n 1 "$page" | grep -q " \"$released\" " ||
    { echo "--- $page: the date is not the release's, $released: $(head -n 1 "$page")"; failed=1; }
  if grep -n '@[A-Za-z_]*@' "$page"; then echo "--- $page: a placeholder is left"; failed=1; fi
  # The statuses are the bold tags of the section's .TP entries: "0", ...,
  # "128 + n"; each must be larger than the one before.
  statuses=$(awk '/^\.SH /{in_section = ($0 == ".SH EXIT STATUS")}
                  in_section && tagged && /^\.B /{print $2}
                  {tagged = in_section && ($0 == ".TP")}' "$page" | tr '\n' ' ')
  sort -n -c <<<"$(tr ' ' '\n' <<<"$statuses" | sed '/^$/d')" 2>/dev/null ||
    { echo "--- $page: the exit statuses are not in order: $statuses"; failed=1; }
  [ -n "$statuses" ] || { echo "--- $page: no exit statuses listed"; failed=1; }
done
[ $pages -gt 0 ] || { echo "no manual pages in $man_dir"; exit 1; }
exit $failed
