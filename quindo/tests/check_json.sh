#!/usr/bin/env bash
# The JSON of one-command tables parsed strictly by an independent reader
# (Python's json module, NaN, Infinity and repeated keys refused), and what it
# holds checked against the textbook tables: check_json.sh PROGRAM
set -uo pipefail
program=$1
reader=$(dirname "$0")/../../onecommand/tests/check_json.py
failed=0
check() {  # check PYTHON-CHECKS WORDS...: the output of the words, loaded as doc
  # terms: each term's object by its name.
  local checks='terms = {t["term"]: t for t in doc["terms"]}'$'\n'$1; shift
  if ! "$program" "$@" --format json | /usr/bin/python3 "$reader" "$checks"; then
    echo "--- failed: $*"; failed=1
  fi
}

# The nested example: A fixed at 3 levels, B random at 4 within A, C fixed
# at 2, 2 per cell.
check '
assert doc["model"] == "A + B(A) + C + AC + B(A)C" and doc["replicates"] == 2
assert doc["factors"] == [{"letter": "A", "levels": 3, "kind": "fixed"},
                          {"letter": "B", "levels": 4, "kind": "random"},
                          {"letter": "C", "levels": 2, "kind": "fixed"}]
assert [t["term"] for t in doc["terms"]] == ["A", "B(A)", "C", "AC", "B(A)C", "error"]
ems = [(c["coefficient"], c["component"]) for c in terms["A"]["expected_mean_square"]]
assert ems == [(1, "error"), (4, "B(A)"), (16, "A")], ems
want = {"A": "B(A)", "B(A)": "error", "C": "B(A)C", "AC": "B(A)C", "B(A)C": "error"}
for name, denominator in want.items():
    t = terms[name]
    assert t["test"] == "exact" and t["denominator"] == denominator, t
    assert t["quasi_f_denominator"] is None
e = terms["error"]
assert e["test"] == "none" and e["denominator"] is None and e["quasi_f_denominator"] is None
' --model "A + B(A) + C + AC + B(A)C" --levels A=3,B=4,C=2 --random B --replicates 2

# Three random factors: no exact test of a main effect; the quasi-F
# denominator MS(AB) + MS(AC) - MS(ABC) for A.
check '
a = terms["A"]
assert a["test"] == "no exact test" and a["denominator"] is None
assert a["quasi_f_denominator"] == [{"coefficient": 1, "mean_square": "AB"},
                                    {"coefficient": 1, "mean_square": "AC"},
                                    {"coefficient": -1, "mean_square": "ABC"}], a
assert terms["AB"]["denominator"] == "ABC" and terms["ABC"]["denominator"] == "error"
' --model "A+B+C+AB+AC+BC+ABC" --levels A=2,B=3,C=4 --random A,B,C --replicates 2

# Letters of both cases are two factors (the one command takes letters only,
# so no factor letter needs escaping), and a model of no factor at all.
check '
assert [f["letter"] for f in doc["factors"]] == ["a", "A"]
assert terms["aA"]["test"] == "error without degrees of freedom"
' --model "a + A + aA" --levels a=2,A=3 --random a --replicates 1
check '
assert doc["factors"] == [] and [t["term"] for t in doc["terms"]] == ["", "error"]
' --model "" --replicates 1

exit $failed
