#!/usr/bin/env python3
"""Draws the page's icons (PNG) from the game's look: the background gradient, a white board slab and a 2x2
grid of rounded tiles in the four side colours, each with a white arrow mark. Standard library only; the files
are packed again, losslessly, by zopflipng when it is installed.

usage: make_icons.py OUTDIR
"""
import shutil
import struct
import subprocess
import sys
import zlib
from pathlib import Path

TOP, BOTTOM = (0xF3, 0xF7, 0xFB), (0xD6, 0xE4, 0xF0)
SLAB, SLAB_EDGE = (0xFF, 0xFF, 0xFF), (0xE3, 0xE9, 0xF1)
# Top, Right, Left, Bottom tiles: orange, reddish purple, bluish green, blue, with the way each slides.
TILES = [((0xE6, 0x9F, 0x00), (0, 1)), ((0xCC, 0x79, 0xA7), (-1, 0)),
         ((0x00, 0x9E, 0x73), (1, 0)), ((0x00, 0x72, 0xB2), (0, -1))]
SAMPLES = 4  # per axis, for smooth edges


def rounded_box(px, py, x0, y0, x1, y1, radius):
    """Whether a point lies inside a rounded rectangle."""
    cx = min(max(px, x0 + radius), x1 - radius)
    cy = min(max(py, y0 + radius), y1 - radius)
    return (px - cx) ** 2 + (py - cy) ** 2 <= radius * radius and x0 <= px <= x1 and y0 <= py <= y1


def arrow(px, py, cx, cy, size, direction):
    """A triangle pointing the tile's way, centred on the tile."""
    dx, dy = direction
    # Into the arrow's frame: u along the direction, v across it.
    u = (px - cx) * dx + (py - cy) * dy
    v = -(px - cx) * dy + (py - cy) * dx
    return -size * 0.45 <= u <= size * 0.55 and abs(v) <= (size * 0.55 - u) * 0.62


def colour_at(x, y, full, rounded):
    """The colour of a point of the icon in [0, 1) squares; None outside a rounded icon's corners."""
    if rounded and not rounded_box(x, y, 0, 0, 1, 1, 0.18):
        return None
    t = y
    colour = tuple(TOP[i] + (BOTTOM[i] - TOP[i]) * t for i in range(3))
    margin = 0.17 if full else 0.24  # a maskable icon keeps its picture inside the safe circle
    size = 1 - 2 * margin
    if rounded_box(x, y, margin, margin + 0.02, 1 - margin, 1 - margin + 0.02, size * 0.12):
        colour = SLAB_EDGE
    if rounded_box(x, y, margin, margin, 1 - margin, 1 - margin, size * 0.12):
        colour = SLAB
    gap = size * 0.07
    cell = (size - 3 * gap) / 2
    for index, (tile, direction) in enumerate(TILES):
        tx = margin + gap + (index % 2) * (cell + gap)
        ty = margin + gap + (index // 2) * (cell + gap)
        if rounded_box(x, y, tx, ty, tx + cell, ty + cell, cell * 0.2):
            colour = tile
            if arrow(x, y, tx + cell / 2, ty + cell / 2, cell * 0.42, direction):
                colour = tuple(c + (255 - c) * 0.85 for c in tile)
    return colour


def render(size, full=True, rounded=False):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            total, hits = [0.0, 0.0, 0.0], 0
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour_at((px + (sx + 0.5) / SAMPLES) / size, (py + (sy + 0.5) / SAMPLES) / size, full, rounded)
                    if c is not None:
                        hits += 1
                        for i in range(3):
                            total[i] += c[i]
            alpha = hits / (SAMPLES * SAMPLES)
            rgb = [round(total[i] / hits) if hits else 0 for i in range(3)]
            row += bytes(rgb + [round(alpha * 255)])
        rows.append(bytes(row))
    return png(size, size, b"".join(rows))


def png(width, height, raw):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    (out / "icon-192.png").write_bytes(render(192, rounded=True))
    (out / "icon-512.png").write_bytes(render(512, rounded=True))
    (out / "icon-maskable-512.png").write_bytes(render(512, full=False))
    (out / "icon-180.png").write_bytes(render(180))
    # zopflipng (Debian zopfli) packs the same pixels into a fifth fewer bytes: every visit fetches the icons.
    if shutil.which("zopflipng"):
        for name in ("icon-192.png", "icon-512.png", "icon-maskable-512.png", "icon-180.png"):
            path = str(out / name)
            subprocess.run(["zopflipng", "-y", "-m", path, path], check=True, stdout=subprocess.DEVNULL)


if __name__ == "__main__":
    main()
