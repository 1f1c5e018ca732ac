#!/usr/bin/env python3
"""Draws the desktop icons in the hicolor theme's sizes, the same picture as the web page's rounded icon.
Run by hand when the look changes; the PNGs are kept in the repository beside it.

usage: make_icons.py OUTDIR      writes OUTDIR/orbul-SIZE.png for every size
"""
import runpy
import sys
from pathlib import Path

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

# The web page's icon painter, loaded by path (it is a script, not a package).
PAGE_ICONS = runpy.run_path(
    str(Path(__file__).resolve().parents[2] / "src" / "app" / "web" / "page" / "make_icons.py"))


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        (out / f"orbul-{size}.png").write_bytes(PAGE_ICONS["render"](size, rounded=True))


if __name__ == "__main__":
    main()
