#!/usr/bin/python3
"""Contact sheet of every picture and every animation frame (for checking by eye).

  /usr/bin/python3 tools/art/contact_sheet.py OUT.png [NAME ...]
Not part of the build; the sheet is not committed.
"""
import os
import sys

from PIL import Image, ImageDraw, ImageFont, ImageSequence

HERE = os.path.dirname(os.path.abspath(__file__))
RES = os.path.join(HERE, "..", "..", "resources")
CELL = 150
FONT = ImageFont.truetype("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 10)


def checker(w, h):
    im = Image.new("RGBA", (w, h), (255, 255, 255, 255))
    d = ImageDraw.Draw(im)
    for y in range(0, h, 8):
        for x in range(0, w, 8):
            if (x // 8 + y // 8) % 2:
                d.rectangle([x, y, x + 7, y + 7], fill=(215, 215, 215, 255))
    return im


def cells(name):
    im = Image.open(os.path.join(RES, name))
    frames = [f.convert("RGBA") for f in ImageSequence.Iterator(im)]
    out = []
    for i, fr in enumerate(frames):
        s = min(1.0 * (CELL - 4) / fr.width, (CELL - 18.0) / fr.height, 3.0)
        fr = fr.resize((max(1, int(fr.width * s)), max(1, int(fr.height * s))), Image.NEAREST
                       if s > 1 else Image.LANCZOS)
        c = checker(CELL, CELL)
        c.alpha_composite(fr, ((CELL - fr.width) // 2, 14 + (CELL - 14 - fr.height) // 2))
        label = name if len(frames) == 1 else "%s %d/%d" % (name, i + 1, len(frames))
        ImageDraw.Draw(c).text((2, 1), label, font=FONT, fill=(0, 0, 0, 255))
        out.append(c)
    return out


def main():
    out = sys.argv[1]
    names = sys.argv[2:] or sorted(n for n in os.listdir(RES)
                                   if n.lower().endswith((".png", ".gif")))
    all_cells = [c for n in names for c in cells(n)]
    cols = 10
    rows = (len(all_cells) + cols - 1) // cols
    sheet = Image.new("RGBA", (cols * CELL, rows * CELL), (80, 80, 80, 255))
    for i, c in enumerate(all_cells):
        sheet.paste(c, ((i % cols) * CELL, (i // cols) * CELL))
    sheet.convert("RGB").save(out)
    print(out, len(all_cells), "cells")


if __name__ == "__main__":
    main()
