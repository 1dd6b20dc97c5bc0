#!/usr/bin/env python3
"""Tells whether a window's dump shows it drawn: its buttons drawn over its background (the pixel
near the bottom middle differs from the corner), more than two colours, and the same picture as the
dump taken before it, so nothing was still being drawn.

Usage: painted.py WINDOW.xwd PREVIOUS.xwd   (exit 0 when drawn; the dump is kept as PREVIOUS)
"""
import os
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xwd2png import read_xwd  # noqa: E402


def main():
    current, previous = sys.argv[1], sys.argv[2]
    data = open(current, "rb").read()
    settled = os.path.exists(previous) and open(previous, "rb").read() == data
    shutil.copyfile(current, previous)
    width, height, rows = read_xwd(data)
    if not settled or width < 8 or height < 24:
        return 1

    def pixel(x, y):
        return rows[y][x * 3: x * 3 + 3]

    colours = {rows[y][x: x + 3] for y in range(0, height, 2) for x in range(0, width * 3, 6)}
    drawn = len(colours) > 2 and pixel(2, 2) != pixel(width // 2, height - 20)
    return 0 if drawn else 1


sys.exit(main())
