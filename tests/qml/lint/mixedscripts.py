#!/usr/bin/python3
"""Fails on a word of the client's QML that mixes Latin and Cyrillic letters (a Latin "C"
in "Сохранить" looks right and reads wrong to a screen reader and to a search)."""
import pathlib
import re
import sys

# "\n" and other escapes stand before a word, they are no letters of it.
WORD = re.compile(r"(?:\\[a-z])?([A-Za-zА-Яа-яЁё]+)")
LATIN = re.compile(r"[A-Za-z]")
CYRILLIC = re.compile(r"[А-Яа-яЁё]")

found = []
# mixedscripts.py <QML folder>...
for path in sorted(path for arg in sys.argv[1:] for path in pathlib.Path(arg).rglob("*.qml")):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        for word in WORD.finditer(line):
            if LATIN.search(word.group(1)) and CYRILLIC.search(word.group(1)):
                found.append(f"{path}:{number}: {word.group(1)}")
print("\n".join(found) if found else "no word mixes Latin and Cyrillic letters")
sys.exit(1 if found else 0)
