#!/usr/bin/env bash
# The JSON of one-command plans parsed strictly by an independent reader
# (Python's json module, NaN, Infinity and repeated keys refused), and what it
# holds checked: check_json.sh PROGRAM
set -uo pipefail
program=$1
reader=$(dirname "$0")/../../onecommand/tests/check_json.py
failed=0
check() {  # check PYTHON-CHECKS WORDS...: the output of the words, loaded as doc
  local checks=$1; shift
  if ! "$program" "$@" --format json | /usr/bin/python3 "$reader" "$checks"; then
    echo "--- failed: $*"; failed=1
  fi
}

# Equal numbers in every block; the numbers run through the blocks.
check '
plan = doc["plan"]
assert doc["seeds"] == [123, 456, 789] and doc["seeds_from"] == "option"
d = doc["description"]
assert d == {"kind": "assign", "subjects_per_block": 12, "blocks": 2,
             "block_labels": ["North", "South"], "treatments": ["A", "B", "C"],
             "balance": "equal", "counts": None}, d
assert [p["number"] for p in plan] == list(range(1, 25))
for b, label in ((1, "North"), (2, "South")):
    rows = [p for p in plan if p["block"] == b]
    assert [p["subject"] for p in rows] == list(range(1, 13))
    assert all(p["block_label"] == label for p in rows)
    assert sorted(p["treatment"] for p in rows) == ["A"] * 4 + ["B"] * 4 + ["C"] * 4
' --subjects 12 --assign A,B,C --balance equal --block-labels "North;South" --seeds 123,456,789

# Prescribed counts; labels with a quote, a backslash and letters beyond ASCII.
check '
plan = doc["plan"]
labels = ["say \"hi\"", "back\\slash", "Café"]
assert doc["description"]["treatments"] == labels
assert doc["description"]["counts"] == [5, 3, 2]
assert [sum(p["treatment"] == l for p in plan) for l in labels] == [5, 3, 2]
assert "--balance 5,3,2" in doc["options"]
' --subjects 10 --assign 'say "hi",back\slash,Café' --balance 5,3,2 --seeds 2,3,4

# Every ordering of three treatments given twice in each block.
check '
plan = doc["plan"]
assert doc["description"]["orderings"] == 6 and doc["description"]["balance"] == "equal"
for b in (1, 2, 3):
    orders = sorted(tuple(p["treatments"]) for p in plan if p["block"] == b)
    assert len(set(orders)) == 6 and all(orders.count(o) == 2 for o in orders)
    assert all(sorted(o) == ["x", "y", "z"] for o in orders)
assert doc["description"]["block_labels"] == []
' --subjects 12 --permute x,y,z --balance equal --blocks 3 --seeds 9,99,999

# A byte that is not UTF-8 in a label still gives a document that parses.
check '
assert doc["description"]["treatments"][1] == "B\ufffd"
' --subjects 2 --assign "A,$(printf 'B\xe9')" --seeds 2,2,2

exit $failed
