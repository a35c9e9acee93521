#!/usr/bin/python3
"""Draws the onboarding pages' animated pictures (frame1.gif .. frame4.gif) from the drawings
beside them (frame1.svg ..): the card first, then each shape of the drawing in turn, played
once, so the page ends on the whole drawing. Needs ImageMagick. Run it after changing a drawing:
    scripts/make-onboarding-pictures.py
"""

import os
import shutil
import subprocess
import sys
import tempfile
import xml.etree.ElementTree as ET

HERE = os.path.dirname(os.path.abspath(__file__))
FOLDER = os.path.normpath(
    os.path.join(HERE, "..", "src", "libs", "qmlapp", "assets", "images", "onboard"))
SCALE = 2  # drawn at twice the page's size, for scaled screens
FRAME_CS = 6  # hundredths of a second per step
SVG = "{http://www.w3.org/2000/svg}"


def scaled(value):
    return f"{float(value) * SCALE:g}"


def commands(element, fill):
    """ImageMagick drawing commands of one SVG element (rect, circle, path; g passes its fill)."""
    fill = element.get("fill", fill)
    tag = element.tag.replace(SVG, "")
    if tag == "g":
        return [c for child in element for c in commands(child, fill)]
    if tag == "rect":
        x, y = float(element.get("x", 0)), float(element.get("y", 0))
        w, h = float(element.get("width")), float(element.get("height"))
        r = float(element.get("rx", 0))
        box = f"{scaled(x)},{scaled(y)} {scaled(x + w)},{scaled(y + h)}"
        return [["-fill", fill, "-draw", f"roundrectangle {box} {scaled(r)},{scaled(r)}"]]
    if tag == "circle":
        cx, cy, r = (float(element.get(k)) for k in ("cx", "cy", "r"))
        centre = f"{scaled(cx)},{scaled(cy)}"
        return [["-fill", fill, "-draw", f"circle {centre} {scaled(cx + r)},{scaled(cy)}"]]
    if tag == "path":
        return [["-fill", fill, "-draw", f"scale {SCALE},{SCALE} path '{element.get('d')}'"]]
    raise SystemExit(f"cannot draw <{tag}>")


def main():
    tool = shutil.which("convert-im6.q16") or shutil.which("convert")
    if tool is None:
        raise SystemExit("ImageMagick's convert is needed")
    for index in range(1, 5):
        root = ET.parse(os.path.join(FOLDER, f"frame{index}.svg")).getroot()
        width, height = int(root.get("width")) * SCALE, int(root.get("height")) * SCALE
        steps = [c for child in root for c in commands(child, "#000")]
        with tempfile.TemporaryDirectory() as folder:
            frames = []
            for count in range(1, len(steps) + 1):
                frame = os.path.join(folder, f"{count:02}.png")
                args = [tool, "-size", f"{width}x{height}", "xc:none"]
                for step in steps[:count]:
                    args += step
                subprocess.run(args + [frame], check=True)
                frames.append(frame)
            # No loop count: the picture plays once and stays on its last frame.
            out = os.path.join(FOLDER, f"frame{index}.gif")
            subprocess.run([tool, "-delay", str(FRAME_CS), "-dispose", "None", *frames[:-1],
                            "-delay", "100", frames[-1], "-layers", "Optimize", "-loop", "1", out], check=True)
            print(out)
    return 0


if __name__ == "__main__":
    sys.exit(main())
