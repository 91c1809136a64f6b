#!/usr/bin/env bash
# How the four built programs enter their modes, from one table of cases:
#   check_entry.sh KERVANTIS MULBERAN TORLESK QUINDO
# Each case: the program, its words, the exit status, and what must show:
#   version   standard output is the program's own --version text
#   help      standard output is the program's own --help text
#   dialogue  the dialogue ran (its banner on standard output)
#   err:TEXT  the first line on standard error is TEXT, standard output empty
#   out:TEXT  standard output holds a line TEXT
# The runs read no input (/dev/null) and write only into a scratch folder.
set -uo pipefail
declare -A program=([kervantis]=$1 [mulberan]=$2 [torlesk]=$3 [quindo]=$4)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'pre,post\n1,2\n5,3\n7,4\n' >d.csv
failed=0

# program | status | expected | words (split at blanks)
cases=(
  # --version within a one-command line is the suite's text, as everywhere
  "kervantis|0|version|--paired pre,post --version"
  "mulberan|0|version|mcnemar --counts 3,5 --version"
  "torlesk|0|version|--subjects 4 --version"
  "quindo|0|version|--model A --version"
)

for case in "${cases[@]}"; do
  IFS='|' read -r name status expected words <<<"$case"
  # shellcheck disable=SC2086
  timeout 30 "${program[$name]}" $words </dev/null >out 2>err
  got=$?
  what="$name $words"
  if [ "$got" != "$status" ]; then
    echo "--- $what: status $got, not $status; $(head -n 2 err)"
    failed=1
  fi
  case $expected in
    version | help)
      "${program[$name]}" "--$expected" >own
      cmp -s own out || { echo "--- $what: not the --$expected text: $(head -n 1 out)"; failed=1; } ;;
    dialogue)
      [ -s out ] || { echo "--- $what: the dialogue did not run: $(head -n 1 err)"; failed=1; } ;;
    err:*)
      [ "$(head -n 1 err)" = "${expected#err:}" ] && [ ! -s out ] ||
        { echo "--- $what: standard error \"$(head -n 1 err)\", not \"${expected#err:}\""; failed=1; } ;;
    out:*)
      grep -qxF -- "${expected#out:}" out ||
        { echo "--- $what: no line \"${expected#out:}\" in: $(head -n 3 out)"; failed=1; } ;;
  esac
done
exit $failed
