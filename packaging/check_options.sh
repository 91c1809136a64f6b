#!/usr/bin/env bash
# The command-line options of one built program: check_options.sh PROGRAM NAME VERSION
#   --help, -h  usage text (naming the program and its exit statuses), status 0
#   --version   the name and version, the copyright and the licence, status 0
#   > /dev/full either of them on a full disk: "NAME: write error: REASON" on
#               standard error, status 2
#   -x          any other first word beginning with "-": one line "NAME: unknown
#               option '-x'" (then perhaps "; did you mean 'OPTION'?") and the
#               hint "Try 'NAME --help' for more information." on standard
#               error, status 64
#   -- -x       "--" ends the options: -x is a file name and the dialogue runs
# Only the first word is an option: later words are file names, so the dialogue
# runs instead. Nothing is read, and no file is written.
set -uo pipefail
program=$1 name=$2 version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/cwd"
failed=0
run() {  # run LABEL WORDS...: output in $work/LABEL.out, .err, .status
  local label=$1; shift
  (cd "$work/cwd" && timeout 30 "$program" "$@" </dev/null >"$work/$label.out" 2>"$work/$label.err")
  echo $? >"$work/$label.status"
}
expect() {  # expect CONDITION MESSAGE
  if ! eval "$1"; then echo "--- $name: $2"; failed=1; fi
}

run help --help
expect '[ "$(cat $work/help.status)" = 0 ]' "--help exits with $(cat $work/help.status), not 0"
expect '[ ! -s $work/help.err ]' "--help writes to standard error"
expect 'grep -q "$name" $work/help.out' "--help does not name the program"
expect 'grep -qi "exit status" $work/help.out' "--help does not give the exit statuses"
expect '[ -z "$(awk "length > 80" $work/help.out)" ]' "--help has lines wider than the 80-column console"

run version --version
expect '[ "$(cat $work/version.status)" = 0 ]' "--version exits with $(cat $work/version.status), not 0"
expect '[ ! -s $work/version.err ]' "--version writes to standard error"
expect 'grep -q "$name" $work/version.out && grep -q "$version" $work/version.out' \
  "--version does not show \"$name\" and \"$version\""
expect '[ "$(head -n 1 $work/version.out)" = "$name $version" ]' \
  "--version does not begin with the line \"$name $version\""
expect 'grep -qx "Copyright (c) 2026 the suite'"'"'s authors" $work/version.out' \
  "--version does not give the copyright"
expect 'grep -q "^License MIT" $work/version.out' "--version does not give the licence"

if [ -w /dev/full ]; then
  for word in --help -h --version; do
    label=full_${word//[^a-z0-9]/_}
    (cd "$work/cwd" && timeout 30 "$program" "$word" </dev/null >/dev/full 2>"$work/$label.err")
    echo $? >"$work/$label.status"
    expect '[ "$(cat $work/$label.status)" = 2 ]' \
      "\"$word\" on a full disk exits with $(cat "$work/$label.status"), not 2"
    expect '[ "$(cat $work/$label.err)" = "$name: write error: No space left on device" ]' \
      "\"$word\" on a full disk does not report the write error: $(cat "$work/$label.err")"
  done
fi

run help_more --help more words
expect 'cmp -s $work/help.out $work/help_more.out' "--help followed by words is not the usage text"
run help_short -h
expect '[ "$(cat $work/help_short.status)" = 0 ] && cmp -s $work/help.out $work/help_short.out' \
  "-h is not the same as --help"

for word in -x --helpx --version2 -; do
  label=unknown_${word//[^a-z0-9]/_}
  run "$label" "$word" data.txt
  expect '[ "$(cat $work/$label.status)" = 64 ]' "\"$word\" exits with $(cat "$work/$label.status"), not 64"
  expect '[ ! -s $work/$label.out ]' "\"$word\" writes to standard output"
  expect '[[ "$(head -n 1 $work/$label.err)" =~ ^"$name: unknown option '"'"'$word'"'"'"("; did you mean '"'"'"-[-a-z]+"'"'"'?")?$ ]]' \
    "\"$word\" does not give the one-line unknown-option message: $(head -n 1 "$work/$label.err")"
  expect '[ "$(tail -n +2 $work/$label.err)" = "Try '"'"'$name --help'"'"' for more information." ]' \
    "\"$word\" is not followed by the one-line hint alone: $(tail -n +2 "$work/$label.err" | head -n 3)"
done

# MULBERAN's dialogue reads no file: a first word names an analysis.
dialogue_words=("data --help" "-- --help" "-- -x")
[ "$name" = mulberan ] && dialogue_words=("-- --help" "-- -x")
for words in "${dialogue_words[@]}"; do
  label=word_${words//[^a-z0-9]/_}
  # shellcheck disable=SC2086
  run "$label" $words
  expect '! cmp -s $work/help.out $work/$label.out && ! cmp -s $work/version.out $work/$label.out' \
    "\"$words\" is taken as an option, not as file names"
  expect '[ -s $work/$label.out ] && [ "$(cat $work/$label.status)" != 64 ]' \
    "\"$words\" does not start the dialogue"
done

expect '[ -z "$(ls -A $work/cwd)" ]' "the runs left files: $(ls -A "$work/cwd")"
exit $failed
