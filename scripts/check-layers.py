#!/usr/bin/env python3
"""Checks that no include runs back up between the folders of a layered subsystem.

A top folder opts in with one line in its README.md:

    Layers, lowest first: model, raster, pens, tools, tools/select, ui

Every folder that holds sources is listed, nested ones too, relative to the top folder. A
source file may include headers of its own folder and of folders listed before it, never of
folders listed after it. A folder that holds sources and is not listed is an error, so a new
folder has to be placed. Test files are checked like any other file.

Usage: check-layers.py [REPO_ROOT]   (default: the folder above this script)
Exit status 0 when every include respects the order, 1 otherwise.
"""

import os
import re
import sys

LAYERS_LINE = re.compile(r"^\s*Layers, lowest first:\s*(.+?)\s*$")
INCLUDE = re.compile(r'^\s*#\s*include\s*[<"]([^">]+)[">]')
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".cxx")


def read_layers(readme):
    """The folders named on the layers line, lowest first, or None when there is no such line."""
    with open(readme, encoding="utf-8") as f:
        for line in f:
            m = LAYERS_LINE.match(line)
            if m:
                names = [n.strip().strip("`").rstrip(".").strip("/") for n in m.group(1).split(",")]
                return [n for n in names if n and n not in ("…", "...")]
    return None


def layer_of(folder, layers):
    """Index of `folder` on the layers line; None when it is not listed. A nested folder is a
    layer of its own: `tools/select` has to be listed even when `tools` is."""
    return layers.index(folder) if folder in layers else None


def check_top(root, top, layers):
    problems = []
    seen = set()
    for name in layers:
        if name in seen:
            problems.append(f"{top}/README.md: '{name}' is listed twice")
        seen.add(name)
        if not os.path.isdir(os.path.join(root, top, name)):
            problems.append(f"{top}/README.md: '{name}' is not a folder of {top}/")

    base = os.path.join(root, top)
    for dirpath, dirnames, filenames in os.walk(base):
        dirnames.sort()
        sources = sorted(f for f in filenames if f.endswith(SOURCE_SUFFIXES))
        if not sources:
            continue
        folder = os.path.relpath(dirpath, base).replace(os.sep, "/")
        own = layer_of(folder, layers)
        if own is None:
            problems.append(f"{top}/{folder}/: folder holds sources but is not listed on the "
                            f"layers line of {top}/README.md")
            continue
        for filename in sources:
            path = os.path.join(dirpath, filename)
            with open(path, encoding="utf-8", errors="replace") as f:
                for lineno, line in enumerate(f, 1):
                    m = INCLUDE.match(line)
                    if not m:
                        continue
                    included = m.group(1)
                    if not included.startswith(top + "/"):
                        continue
                    target = os.path.dirname(included[len(top) + 1:])
                    other = layer_of(target, layers)
                    rel = os.path.relpath(path, root).replace(os.sep, "/")
                    if other is None:
                        problems.append(f"{rel}:{lineno}: includes {included}, "
                                        f"whose folder is not listed in {top}/README.md")
                    elif other > own:
                        problems.append(f"{rel}:{lineno}: includes {included}: "
                                        f"{layers[own]} sits below {layers[other]}")
    return problems


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1
                           else os.path.join(os.path.dirname(__file__), ".."))
    checked = []
    problems = []
    for top in sorted(os.listdir(root)):
        readme = os.path.join(root, top, "README.md")
        if top.startswith(".") or not os.path.isfile(readme):
            continue
        layers = read_layers(readme)
        if layers is None:
            continue
        checked.append(top)
        problems += check_top(root, top, layers)

    for p in problems:
        print(p)
    if problems:
        print(f"{len(problems)} layering problem(s) in {', '.join(checked)}")
        return 1
    print(f"layers respected in {', '.join(checked) if checked else 'no folder'}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
