#!/usr/bin/env bash
# How the four built programs enter their modes, from one table of cases:
#   check_entry.sh KERVANTIS MULBERAN TORLESK QUINDO [no-memory-bound]
# Each case: the program, its words, the exit status, and what must show:
#   version   standard output is the program's own --version text
#   help      standard output is the program's own --help text
#   dialogue  the dialogue ran (its banner on standard output)
#   err:TEXT  the first line on standard error is TEXT, standard output empty
#   out:TEXT  standard output holds a line TEXT
#   made:FILE nothing on standard output or error, and FILE written
# The runs read no input (/dev/null) and write only into a scratch folder.
set -uo pipefail
declare -A program=([kervantis]=$1 [mulberan]=$2 [torlesk]=$3 [quindo]=$4)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
printf 'pre,post\n1,2\n5,3\n7,4\n' >d.csv
{ echo a,b; for i in $(seq 1 100); do echo "$((i % 2)),$((i % 3))"; done; } >raw.csv
failed=0

# program | status | expected | words (split at blanks)
cases=(
  # --version within a one-command line is the suite's text, as everywhere
  "kervantis|0|version|--paired pre,post --version"
  "mulberan|0|version|mcnemar --counts 3,5 --version"
  "torlesk|0|version|--subjects 4 --version"
  "quindo|0|version|--model A --version"
  # any word of a mode's option table, anywhere before --, enters the mode
  "kervantis|0|out:d.csv: differences pre - post, n = 3, power of 10 =  0|d.csv --paired pre,post"
  "kervantis|0|made:k.txt|-o k.txt --paired pre,post d.csv"
  "kervantis|0|made:k2.txt|d.csv --output=k2.txt --paired=pre,post"
  "torlesk|0|made:t.txt|-o t.txt --subjects 4 --assign A,B --seeds 1,2,3"
  "quindo|0|made:q.txt|-oq.txt --model A --levels A=2 --random A --replicates 2"
  "mulberan|0|made:m.txt|-o m.txt chisq --x 3 --df 1"
  "mulberan|0|out:  \"analysis\": \"chisq\",|--format json chisq --x 3 --df 1"
  # words after -- are the dialogue's file names
  "kervantis|2|dialogue|d.csv -- --paired pre,post"
  "torlesk|2|dialogue|-- --subjects 4"
  # MULBERAN: a first word that names no analysis
  "mulberan|64|err:mulberan: unknown analysis 'tabel'; did you mean 'table'?|tabel t.csv"
  "mulberan|64|err:mulberan: unknown analysis 'chisquare'; did you mean 'chisq'?|chisquare --x 3 --df 1"
  "mulberan|64|err:mulberan: no analysis named: normal, t, chisq, f, table, mantel-haenszel, mcnemar, correlation, bartholomew|--format json"
  # an unknown option suggests the nearest one, in the mode or at the entry
  "kervantis|64|err:kervantis: unknown option '--formt'; did you mean '--format'?|--paired pre,post d.csv --formt json"
  "kervantis|64|err:kervantis: unknown option '--pairde'; did you mean '--paired'?|--pairde pre,post d.csv"
  "mulberan|64|err:mulberan: unknown option '--fromat'; did you mean '--format'?|chisq --x 3 --df 1 --fromat json"
  "torlesk|64|err:torlesk: unknown option '--asign'; did you mean '--assign'?|--subjects 4 --asign A,B"
  "quindo|64|err:quindo: unknown option '--modle'; did you mean '--model'?|--modle A"
  "quindo|64|err:quindo: unknown option '--leves'; did you mean '--levels'?|--model A --leves A=2"
  # data beyond --max-memory: a problem the run cannot handle, status 1, in
  # every MULBERAN path (16 cases of two one-letter values pass 1 KiB)
  "mulberan|1|err:raw.csv:17:1: the cases need more memory than --max-memory allows|table raw.csv --rows 1 --columns 2 --max-memory 1K"
  "mulberan|1|err:raw.csv:2:1: the counts need more memory than --max-memory allows|table raw.csv --max-memory 8"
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
    made:*)
      [ -s "${expected#made:}" ] && [ ! -s out ] && [ ! -s err ] ||
        { echo "--- $what: ${expected#made:} not written alone: $(head -n 1 err)"; failed=1; } ;;
  esac
done
# -o onto a file another process holds under the dialogues' lock (flock, as
# a running dialogue holds its session file): refused, the file unchanged.
if command -v flock >/dev/null; then
  echo "the session so far" >held.txt
  flock held.txt "${program[torlesk]}" --subjects 4 --assign A,B --seeds 1,2,3 -o held.txt \
    </dev/null >out 2>err
  got=$?
  [ "$got" = 2 ] && [ "$(cat err)" = "torlesk: cannot write the output: File in use" ] &&
    [ "$(cat held.txt)" = "the session so far" ] ||
    { echo "--- -o onto a held file: status $got, $(cat err), holds $(cat held.txt)"; failed=1; }
fi
# Out of memory anywhere (here the data, under a bound on the address space
# smaller than 3 million cases need): one line, status 1, never an abort.
# Not under the sanitizers, whose shadow memory no such bound leaves room for.
if [ "${5:-}" != no-memory-bound ]; then
  for run in "kervantis --paired 1,2 -" "mulberan table - --rows 1 --columns 2"; do
    name=${run%% *}
    # shellcheck disable=SC2086
    yes 1,2 | head -n 3000000 | (ulimit -v 200000 && "${program[$name]}" ${run#* } >out 2>err)
    got=$?
    [ "$got" = 1 ] && [ "$(cat err)" = "$name: out of memory" ] && [ ! -s out ] ||
      { echo "--- $run out of memory: status $got, $(head -c 200 err)"; failed=1; }
  done
fi
exit $failed
