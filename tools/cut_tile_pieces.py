#!/usr/bin/env python3
"""Cuts level 2's puzzle picture into its tiles.

Reads content/Levels/Level2/Picture.svg (576 x 432: four columns, three rows of 144 px)
and writes Tile_1.svg to Tile_11.svg beside it: each is the whole picture seen through
its cell (the viewBox does the cutting, so no clipping is needed), with a bevelled edge
and a light badge in the top-left corner, where the room puts the tile's number. The
twelfth cell is the gap (Gap.svg, drawn by hand). Run it again after changing the picture.
"""
import pathlib
import re

CELL = 144
COLUMNS, ROWS = 4, 3
here = pathlib.Path(__file__).resolve().parent.parent / "content" / "Levels" / "Level2"
picture = (here / "Picture.svg").read_text()
body = re.search(r"<svg[^>]*>(.*)</svg>", picture, re.S).group(1).strip("\n")

for k in range(1, COLUMNS * ROWS):
    x = (k - 1) % COLUMNS * CELL
    y = (k - 1) // COLUMNS * CELL
    edge = (f'  <rect x="{x + 2}" y="{y + 2}" width="{CELL - 4}" height="{CELL - 4}" rx="8" fill="none" '
            f'stroke="#5b3a1e" stroke-width="4"/>\n'
            f'  <rect x="{x + 6}" y="{y + 6}" width="{CELL - 12}" height="{CELL - 12}" rx="6" fill="none" '
            f'stroke="#ffffff" stroke-opacity="0.45" stroke-width="3"/>\n'
            f'  <circle cx="{x + 32}" cy="{y + 32}" r="25" fill="#5b3a1e" opacity="0.35"/>\n'
            f'  <circle cx="{x + 30}" cy="{y + 30}" r="25" fill="#fff8e6" stroke="#5b3a1e" stroke-width="3"/>\n')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CELL}" height="{CELL}" '
           f'viewBox="{x} {y} {CELL} {CELL}">\n{body}\n{edge}</svg>\n')
    (here / f"Tile_{k}.svg").write_text(svg)
