# render_manual PAGE OUT: renders a roff manual page to plain text in OUT with
# man -l (groff directly when man is absent); fails on any formatter warning.
render_manual() {
  local page=$1 out=$2 err
  err=$(mktemp)
  if command -v man >/dev/null 2>&1; then
    MANWIDTH=80 man --warnings=w -l "$page" >"$out" 2>"$err" </dev/null
  elif command -v groff >/dev/null 2>&1; then
    groff -man -Tutf8 -P-cbou -ww -rLL=80n "$page" >"$out" 2>"$err" </dev/null
  else
    echo "neither man nor groff is installed (tools/setup.sh installs them)"; rm -f "$err"; return 1
  fi
  local status=$?
  if [ $status -ne 0 ] || [ -s "$err" ]; then
    echo "--- $page does not render cleanly (status $status):"; cat "$err"; rm -f "$err"; return 1
  fi
  rm -f "$err"
  local section
  for section in NAME SYNOPSIS DESCRIPTION FILES "EXIT STATUS" EXAMPLES; do
    if ! grep -q "^$section\$" "$out"; then
      echo "--- $page has no $section section"; return 1
    fi
  done
}
