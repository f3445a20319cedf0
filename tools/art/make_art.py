#!/usr/bin/python3
"""Generates every picture, animation and sound of Brillorn: English.

Run by hand from the repository root:  /usr/bin/python3 tools/art/make_art.py
It reads tools/art/resources.txt (names, sizes, subjects), draws each file
into resources/ and writes resources/resources.qrc.  The output is committed,
so building the program needs none of the tools used here.

Needs: python3-pil, python3-numpy, imagemagick (convert), gifsicle,
fonts-noto-color-emoji, fonts-dejavu-core, fonts-liberation2.

  --placeholders   draw labelled placeholder boxes instead of the real art
  --only NAME ...  regenerate only the named files

The help window's pictures of the game window are screenshots made by
tools/art/screens.sh; this script draws a placeholder only where one is missing.
"""
import argparse
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

import artlib  # noqa: E402

ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))
OUT = os.path.join(ROOT, "resources")


def read_table():
    rows = []
    with open(os.path.join(HERE, "resources.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, size, frames, subject = line.split("\t")
            wh = None if size == "-" else tuple(int(v) for v in size.split("x"))
            rows.append((name, wh, frames, subject))
    return rows


def write_qrc(rows):
    lines = ["<RCC>", '    <qresource prefix="/new/prefix1">']
    lines += ["        <file>%s</file>" % name for name, _, _, _ in rows]
    lines += ["    </qresource>", "</RCC>", ""]
    with open(os.path.join(OUT, "resources.qrc"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines))


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--placeholders", action="store_true")
    ap.add_argument("--only", nargs="*")
    args = ap.parse_args()
    rows = read_table()
    os.makedirs(OUT, exist_ok=True)
    import drawings
    for name, wh, frames, subject in rows:
        if args.only and name not in args.only:
            continue
        path = os.path.join(OUT, name)
        if frames == "grab" and os.path.exists(path):
            # grabbed from the program by screens.sh; drawn here only if missing
            artlib.check(path, wh, "1")
            continue
        maker = None if args.placeholders else drawings.MAKERS.get(name)
        if maker is None:
            artlib.placeholder(path, name, wh, frames, subject)
        else:
            maker(path, wh)
        artlib.check(path, wh, frames)
    write_qrc(rows)
    total = sum(os.path.getsize(os.path.join(OUT, r[0])) for r in rows)
    print("%d files, %.1f kB" % (len(rows), total / 1024.0))


if __name__ == "__main__":
    main()
