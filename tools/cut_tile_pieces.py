#!/usr/bin/env python3
"""Draws the frame of level 2's puzzle tiles.

The tiles are cut from content/Levels/Level2/Picture.svg (576 x 432: four columns, three
rows of 144 px) by the room itself: each tile's image shows its cell of the picture
("part" in content/Prefabs/Level_2.json), so the picture is rasterised once for all of
them. Over each cell the tile's "Frame" child draws TileFrame.svg, which this writes: a
bevelled edge and a light badge in the top-left corner, where the room puts the tile's
number. The twelfth cell is the gap (Gap.svg, drawn by hand).
"""
import pathlib

CELL = 144
here = pathlib.Path(__file__).resolve().parent.parent / "content" / "Levels" / "Level2"

frame = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{CELL}" height="{CELL}" viewBox="0 0 {CELL} {CELL}">\n'
         f'  <rect x="2" y="2" width="{CELL - 4}" height="{CELL - 4}" rx="8" fill="none" '
         f'stroke="#5b3a1e" stroke-width="4"/>\n'
         f'  <rect x="6" y="6" width="{CELL - 12}" height="{CELL - 12}" rx="6" fill="none" '
         f'stroke="#ffffff" stroke-opacity="0.45" stroke-width="3"/>\n'
         f'  <circle cx="32" cy="32" r="25" fill="#5b3a1e" opacity="0.35"/>\n'
         f'  <circle cx="30" cy="30" r="25" fill="#fff8e6" stroke="#5b3a1e" stroke-width="3"/>\n'
         f'</svg>\n')
(here / "TileFrame.svg").write_text(frame)
