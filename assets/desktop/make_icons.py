#!/usr/bin/env python3
"""Draws the desktop icons in the hicolor theme's sizes, the same picture as the web page's rounded icon.
Run by hand when the look changes; the PNGs are kept in the repository beside it.

usage: make_icons.py OUTDIR      writes OUTDIR/orbul-SIZE.png for every size
"""
import importlib.util
import sys
from pathlib import Path

SIZES = (16, 24, 32, 48, 64, 128, 256, 512)

spec = importlib.util.spec_from_file_location(
    "page_icons", Path(__file__).resolve().parents[2] / "src" / "app" / "web" / "page" / "make_icons.py")
page_icons = importlib.util.module_from_spec(spec)
spec.loader.exec_module(page_icons)


def main():
    out = Path(sys.argv[1])
    out.mkdir(parents=True, exist_ok=True)
    for size in SIZES:
        (out / f"orbul-{size}.png").write_bytes(page_icons.render(size, rounded=True))


if __name__ == "__main__":
    main()
