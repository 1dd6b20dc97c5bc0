#!/usr/bin/env python3
"""Writes the label-shape pictures of the picture sheets in data/CDCode.ini into data/Image/.

Usage: make_shape_pictures.py [--check]
  --check  write nothing; fail when a shipped picture differs from what this script draws.

A shape picture is stretched over each label: inside the shape it is the label (white, with a dark
outline), outside it is transparent so the paper shows through. Written as RGBA PNG with zlib only.
"""
import pathlib
import struct
import sys
import zlib

ROOT = pathlib.Path(__file__).resolve().parent.parent
IMAGE_DIR = ROOT / "data" / "Image"

SIZE = 240       # pixels across and down
SAMPLES = 4      # per pixel and direction, for smooth edges
OUTLINE = 0.035  # outline width in shape units


def heart(x, y):
    """Signed value of the heart curve (x*x + y*y - 1)^3 - x*x*y^3: negative inside. y points up."""
    a = x * x + y * y - 1.0
    return a * a * a - x * x * y * y * y


def heart_coverage(px, py):
    """(inside, outline) coverage of one pixel, each 0 .. 1."""
    inside = outline = 0
    for sy in range(SAMPLES):
        for sx in range(SAMPLES):
            # The heart spans about x -1.14 .. 1.14 and y -1.0 .. 1.24; map the picture onto it.
            x = ((px + (sx + 0.5) / SAMPLES) / SIZE - 0.5) * 2.36
            y = (0.5 - (py + (sy + 0.5) / SAMPLES) / SIZE) * 2.36 + 0.10
            if heart(x, y) <= 0:
                inside += 1
                # Near the edge when a small step outward leaves the shape.
                if any(heart(x + dx, y + dy) > 0 for dx, dy in
                       ((OUTLINE, 0), (-OUTLINE, 0), (0, OUTLINE), (0, -OUTLINE))):
                    outline += 1
    n = SAMPLES * SAMPLES
    return inside / n, outline / n


def draw_heart():
    rows = []
    for py in range(SIZE):
        row = bytearray([0])  # filter: none
        for px in range(SIZE):
            inside, edge = heart_coverage(px, py)
            alpha = round(255 * inside)
            shade = 255 - round(191 * (edge / inside)) if inside else 255  # white to dark grey
            row += bytes((shade, shade, shade, alpha))
        rows.append(bytes(row))
    return png(SIZE, SIZE, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)  # 8-bit RGBA
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))


PICTURES = {"7398.png": draw_heart}


def main():
    check = "--check" in sys.argv[1:]
    for name, draw in PICTURES.items():
        data = draw()
        target = IMAGE_DIR / name
        if check:
            if not target.exists() or target.read_bytes() != data:
                sys.exit(f"{target} is out of date: run {pathlib.Path(__file__).name}")
            continue
        IMAGE_DIR.mkdir(parents=True, exist_ok=True)
        target.write_bytes(data)


if __name__ == "__main__":
    main()
