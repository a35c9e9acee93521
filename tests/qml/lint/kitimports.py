#!/usr/bin/python3
"""Fails on a file of the UI kit (Kavro.*) that imports one of the application's modules
(Solvek.*): the kit takes what it needs from the client as inputs (Kavro.Appearance)."""
import pathlib
import re
import sys

IMPORT = re.compile(r"^\s*import\s+(Solvek(?:\.\w+)*)")

found = []
for path in sorted(pathlib.Path(sys.argv[1]).rglob("*")):
    if path.suffix not in (".qml", ".js"):
        continue
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        match = IMPORT.match(line)
        if match:
            found.append(f"{path}:{number}: import {match.group(1)}")
print("\n".join(found) if found else "the UI kit imports none of the application's modules")
sys.exit(1 if found else 0)
