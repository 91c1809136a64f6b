#!/usr/bin/env bash
# Renders every manual page of MAN_DIR and checks its sections: check_manuals.sh MAN_DIR
set -uo pipefail
. "$(dirname "$0")/render_manual.sh"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
failed=0
pages=0
for page in "$1"/*.1; do
  [ -f "$page" ] || continue
  pages=$((pages + 1))
  render_manual "$page" "$out" || failed=1
done
[ $pages -gt 0 ] || { echo "no manual pages in $1"; exit 1; }
exit $failed
