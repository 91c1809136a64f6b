#!/usr/bin/env python3
"""Reads a one-command mode's JSON strictly and runs checks on it.

    PROGRAM ... --format json | python3 check_json.py 'CHECKS'

The document must be valid UTF-8 and JSON as written, with no NaN, Infinity
or -Infinity and no key twice in an object; it is then the name doc in
CHECKS, Python statements (asserts) that fail the run when a figure is not
as expected. The tests of the modes use it as a reader independent of the
writer.
"""
import json
import sys


def refuse(name):
    raise ValueError("not JSON: " + name)


def no_repeats(pairs):
    keys = [k for k, _ in pairs]
    if len(keys) != len(set(keys)):
        raise ValueError("a key given twice")
    return dict(pairs)


raw = sys.stdin.buffer.read()
doc = json.loads(raw.decode("utf-8", "strict"), parse_constant=refuse,
                 object_pairs_hook=no_repeats)
exec(sys.argv[1], {"doc": doc})
