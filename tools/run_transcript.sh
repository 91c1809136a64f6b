#!/usr/bin/env bash
# Runs one transcript case against a built program and compares, byte for byte,
# the screen, the exit status and every file the run leaves behind.
#
#   run_transcript.sh PROGRAM CASE_DIR
#
# CASE_DIR holds:
#   input             the answers, fed to standard input (may be absent: no input)
#   args              optional: command-line words, one per line
#   files/            optional: files put in the scratch working folder first
#   expected/screen   the expected standard output
#   expected/status   the expected exit status, a number
#   expected/stderr   optional: the expected standard error (else it must be empty)
#   expected/files/   optional: every file expected in the working folder after
#                     the run, besides those of files/ left unchanged
set -uo pipefail
program=$1
case_dir=$(cd "$2" && pwd) || { echo "transcript $2: no such case folder"; exit 1; }
# The program is started from inside the scratch folder: make a path that
# names a file relative to here absolute (a bare command name is left to PATH).
case $program in
  /*) ;;
  */*) program=$PWD/$program ;;
esac
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/work" "$scratch/out"
if [ -d "$case_dir/files" ]; then cp -R "$case_dir/files/." "$scratch/work/"; fi

words=()
if [ -f "$case_dir/args" ]; then mapfile -t words < "$case_dir/args"; fi
input=/dev/null
[ -f "$case_dir/input" ] && input="$case_dir/input"

(cd "$scratch/work" && timeout 60 "$program" "${words[@]}" <"$input" \
  >"$scratch/out/screen" 2>"$scratch/out/stderr")
status=$?
echo "$status" >"$scratch/out/status"

failed=0
compare() {  # compare EXPECTED ACTUAL LABEL
  if ! cmp -s "$1" "$2"; then
    echo "--- mismatch in $3 (expected vs actual; \$ marks line ends, ^M carriage returns):"
    diff <(cat -A "$1") <(cat -A "$2") | head -n 80
    failed=1
  fi
}
compare "$case_dir/expected/screen" "$scratch/out/screen" "screen"
if [ "$(cat "$case_dir/expected/status")" != "$status" ]; then
  echo "--- exit status: expected $(cat "$case_dir/expected/status"), actual $status"
  failed=1
fi
if [ -f "$case_dir/expected/stderr" ]; then
  compare "$case_dir/expected/stderr" "$scratch/out/stderr" "standard error"
elif [ -s "$scratch/out/stderr" ]; then
  echo "--- unexpected standard error:"; head -n 20 "$scratch/out/stderr"; failed=1
fi

# Every file left in the working folder must be an unchanged input or expected.
(cd "$scratch/work" && find . -type f | sort) >"$scratch/out/left"
while IFS= read -r f; do
  f=${f#./}
  if [ -f "$case_dir/expected/files/$f" ]; then
    compare "$case_dir/expected/files/$f" "$scratch/work/$f" "file $f"
  elif [ -f "$case_dir/files/$f" ] && cmp -s "$case_dir/files/$f" "$scratch/work/$f"; then
    :
  else
    echo "--- unexpected file written: $f"; failed=1
  fi
done <"$scratch/out/left"
if [ -d "$case_dir/expected/files" ]; then
  (cd "$case_dir/expected/files" && find . -type f | sort) | while IFS= read -r f; do
    f=${f#./}
    [ -f "$scratch/work/$f" ] || { echo "--- expected file not written: $f"; exit 1; }
  done || failed=1
fi

if [ $failed -ne 0 ]; then
  echo "transcript $case_dir: FAILED"
  exit 1
fi
echo "transcript $case_dir: ok"
