#!/usr/bin/python3
"""Cuts a font down to the characters the game can show, for the browser build.

The set is every character in the content's and the code's texts, all of printable
ASCII, the Latin-1 Supplement and the letters and punctuation the game's coming
languages (German, French, Spanish, Brazilian Portuguese) need beyond them.
Usage: subset_fonts.py OUT_DIR FONT... -- SOURCE_DIR...
Each FONT is written to OUT_DIR under its own file name.
"""
import os
import sys

import logging

from fontTools import subset

TEXT_SUFFIXES = {".json", ".cpp", ".h", ".txt", ".walk", ".py"}
# Beyond Latin-1: French œ Œ Ÿ, quotes and dashes („ “ ” ‚ ‘ ’ ‹ › – — …), the bullet,
# the euro sign and the typographer's spaces.
EXTRA = "œŒŸ„“”‚‘’‹›–—…•€\u2009\u202f"


def characters(dirs):
    chars = {chr(c) for c in range(0x20, 0x7F)} | {chr(c) for c in range(0xA0, 0x100)} | set(EXTRA)
    for top in dirs:
        for folder, _, files in os.walk(top):
            for name in files:
                if os.path.splitext(name)[1] not in TEXT_SUFFIXES:
                    continue
                with open(os.path.join(folder, name), encoding="utf-8", errors="ignore") as f:
                    chars.update(ch for ch in f.read() if ord(ch) >= 0x20 and not 0xD800 <= ord(ch) < 0xE000)
    return chars


def main(argv):
    logging.getLogger("fontTools").setLevel(logging.ERROR)  # notes on tables it drops
    if "--" not in argv or len(argv) < 4:
        print(__doc__.strip().splitlines()[-2], file=sys.stderr)
        return 2
    cut = argv.index("--")
    out_dir, fonts, dirs = argv[1], argv[2:cut], argv[cut + 1:]
    text = "".join(sorted(characters(dirs)))
    os.makedirs(out_dir, exist_ok=True)
    for font in fonts:
        options = subset.Options()
        options.layout_features = ["kern", "liga", "ccmp", "locl", "mark", "mkmk"]
        options.hinting = False  # the game draws its text large and antialiased
        options.name_IDs = [1, 2]  # the family and style names, the rest is dead weight
        options.notdef_outline = True  # a missing character shows as a box, never nothing
        loaded = subset.load_font(font, options)
        subsetter = subset.Subsetter(options)
        subsetter.populate(text=text)
        subsetter.subset(loaded)
        out = os.path.join(out_dir, os.path.basename(font))
        subset.save_font(loaded, out + ".tmp", options)
        os.replace(out + ".tmp", out)
        print(f"web: {os.path.basename(font)} keeps {len(text)} characters, "
              f"{os.path.getsize(font)} -> {os.path.getsize(out)} bytes")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
