#!/usr/bin/env python3
"""Builds the fuzzers' seed corpora from the project's test fixtures.

Usage: make-seeds.py SOURCE_DIR OUT_DIR

Each harness gets a folder OUT_DIR/<name> holding the inputs the tests already use: JSON texts
from the board tests, figure code and expressions from the engines' tests, problem statements
from the problem corpus, plus the hand-made files under fuzz/seeds/<name>.
"""
import glob
import hashlib
import json
import os
import re
import shutil
import sys

RAW = re.compile(r'R"\((.*?)\)"', re.S)
# A C string literal, possibly one of several pieces written side by side.
LITERAL = re.compile(r'"((?:[^"\\\n]|\\.)*)"')


def unescape(text):
    try:
        return bytes(text, "utf-8").decode("unicode_escape").encode("latin-1").decode("utf-8")
    except (UnicodeDecodeError, UnicodeEncodeError):
        return text


def raw_strings(paths):
    """Raw string literals; adjacent pieces of one statement are joined."""
    for path in paths:
        source = open(path, encoding="utf-8").read()
        for statement in source.split(";"):
            pieces = RAW.findall(statement)
            if pieces:
                yield "".join(pieces)


def literals(paths, minimum=1):
    for path in paths:
        for line in open(path, encoding="utf-8"):
            for piece in LITERAL.findall(line):
                if len(piece) >= minimum:
                    yield unescape(piece)


def multiline_literals(paths):
    """Call arguments made of adjacent literals, such as q("A = (0, 0)\n" "B = …"), that hold code."""
    for path in paths:
        source = open(path, encoding="utf-8").read()
        for match in re.finditer(r'\w\(\s*((?:"(?:[^"\\\n]|\\.)*"\s*)+)[,)]', source):
            text = "".join(unescape(p) for p in LITERAL.findall(match.group(1)))
            if "\n" in text or "=" in text:
                yield text


def write(folder, items):
    os.makedirs(folder, exist_ok=True)
    count = 0
    for item in items:
        data = item if isinstance(item, bytes) else item.encode("utf-8")
        if not data:
            continue
        name = hashlib.sha1(data).hexdigest()[:16]
        with open(os.path.join(folder, name), "wb") as out:
            out.write(data)
        count += 1
    return count


def main():
    src, out = sys.argv[1], sys.argv[2]
    g = lambda pattern: sorted(glob.glob(os.path.join(src, pattern), recursive=True))
    board_tests = g("board/**/*Test.cpp") + g("app/**/*Test.cpp") + g("library/**/*Test.cpp")
    json_texts = [t for t in raw_strings(board_tests + g("common/*Test.cpp")) if t.lstrip()[:1] in "{["]
    problems = []
    for path in g("figures/testdata/problems/*.json"):
        for problem in json.load(open(path, encoding="utf-8")).get("problems", []):
            problems.append(problem.get("text", ""))
    corpora = {
        "json": json_texts,
        "snapshot": [t for t in json_texts if '"objects"' in t or '"pageCount"' in t],
        "brivofile": [t for t in json_texts if '"objects"' in t or '"notebooks"' in t or '"board"' in t],
        "figure": list(multiline_literals(g("figures/language/*Test.cpp") + g("figures/language/FigureTemplates.cpp") + g("figures/view/*Test.cpp")
                                          + g("figures/construction/*Test.cpp"))),
        "expression": list(literals(g("mathtools/expr/*Test.cpp"))),
        "calculator": [bytes([0]) + t.encode("utf-8") for t in literals(g("mathtools/calculator/*Test.cpp"))]
                      + [bytes([2]) + t.encode("utf-8") for t in literals(g("mathtools/cli/*Test.cpp"))],
        "problem": problems,
        "pdf": [],
        "picture": [],
    }
    for name, items in corpora.items():
        folder = os.path.join(out, name)
        if os.path.isdir(folder):
            shutil.rmtree(folder)
        count = write(folder, items)
        own = os.path.join(src, "fuzz", "seeds", name)
        for path in sorted(glob.glob(os.path.join(own, "*"))):
            shutil.copy(path, folder)
            count += 1
        print(f"{name}: {count} seeds")


if __name__ == "__main__":
    main()
