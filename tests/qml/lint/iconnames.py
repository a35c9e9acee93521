#!/usr/bin/python3
"""Fails on an icon the client's QML names ("icons/<name>") that the "kavro" icon theme does
not have: the button or mark would be drawn empty."""
import pathlib
import re
import sys

# iconnames.py <QML folder>... <icon theme folder>
qml_roots = [pathlib.Path(arg) for arg in sys.argv[1:-1]]
theme = pathlib.Path(sys.argv[-1])
NAME = re.compile(r'"icons/([A-Za-z0-9_-]+)"')

found = []
for path in sorted(path for root in qml_roots for path in root.rglob("*.qml")):
    for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
        for name in NAME.finditer(line):
            if not any((folder / "icons" / f"{name.group(1)}.{kind}").is_file()
                       for folder in theme.iterdir() if folder.is_dir()
                       for kind in ("svg", "png")):
                found.append(f"{path}:{number}: icons/{name.group(1)}")
print("\n".join(found) if found else "every icon named is in the theme")
sys.exit(1 if found else 0)
