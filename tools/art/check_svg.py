#!/usr/bin/env python3
"""Checks every sprite under content/sprites/ against what the game's SVG loader reads:
allowed elements and attributes only, width/height in px with a matching viewBox,
lower_case_with_underscores file names. Prints each problem; exit status 1 if any."""

import os
import re
import sys
import xml.etree.ElementTree as ET

ELEMENTS = {"svg", "g", "path", "rect", "circle", "ellipse", "polygon", "polyline", "line",
            "defs", "linearGradient", "radialGradient", "stop"}
ATTRS = {"xmlns", "width", "height", "viewBox", "transform", "d", "x", "y", "rx", "ry", "r", "cx", "cy",
         "fx", "fy", "x1", "y1", "x2", "y2", "points", "id", "offset", "stop-color", "stop-opacity",
         "fill", "stroke", "stroke-width", "opacity", "fill-opacity", "stroke-opacity",
         "stroke-linecap", "stroke-linejoin", "gradientUnits", "gradientTransform"}
NAME = re.compile(r"^[a-z0-9]+(_[a-z0-9]+)*\.svg$")


def check(path):
    bad = []
    if not NAME.match(os.path.basename(path)):
        bad.append("file name is not lower_case_with_underscores")
    root = ET.parse(path).getroot()
    for el in root.iter():
        tag = el.tag.split("}")[-1]
        if tag not in ELEMENTS:
            bad.append(f"element <{tag}> is not read by the loader")
        for a in el.attrib:
            if a.split("}")[-1] not in ATTRS:
                bad.append(f"attribute {a} on <{tag}>")
        if el.text and el.text.strip():
            bad.append(f"text inside <{tag}>")
    w, h = root.get("width", ""), root.get("height", "")
    if not (w.isdigit() and h.isdigit()):
        bad.append("root width/height must be whole px")
    elif root.get("viewBox") != f"0 0 {w} {h}":
        bad.append(f"viewBox {root.get('viewBox')!r} does not match {w}x{h}")
    return bad


def main():
    base = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "content", "sprites")
    n = fails = 0
    for d, _, files in sorted(os.walk(base)):
        for f in sorted(files):
            if f.endswith(".svg"):
                n += 1
                for b in check(os.path.join(d, f)):
                    fails += 1
                    print(f"{os.path.relpath(os.path.join(d, f), base)}: {b}")
    print(f"{n} sprites checked, {fails} problems")
    return 1 if fails else 0


if __name__ == "__main__":
    sys.exit(main())
