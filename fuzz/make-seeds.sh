#!/usr/bin/env bash
# Writes fuzz/seeds/: small pictures of every kind the read meets, as other
# programs write them, for the fuzzers to start from. Made here with
# general tools from Debian's packages (Pillow, ImageMagick, libjpeg-turbo's
# cjpeg and jpegtran, netpbm, pngcrush), installed where missing, and with
# bytes crafted below; nothing is downloaded. The files are committed, so a
# fuzz run needs none of these tools: run this again only to change them.
#
# Each file is a few hundred bytes to a few kilobytes (a 24 x 16 picture,
# more for a photo-like one), so that the fuzzer's mutations reach past the
# header soon and the whole set stays small.
set -euo pipefail
cd "$(dirname "$0")"

missing=()
for p in python3-pil imagemagick libjpeg-turbo-progs netpbm pngcrush; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends "${missing[@]}"
fi
# Debian's own tools, whatever else is on the PATH.
export PATH="/usr/bin:/bin:$PATH"
convert=/usr/bin/convert
python=/usr/bin/python3

out=seeds
rm -rf "$out"
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# --- Pillow: PNG, JPEG, GIF and BMP of each colour kind
"$python" - "$out" "$work" <<'EOF'
import io, struct, sys, zlib
from PIL import Image, ImageDraw, PngImagePlugin

out, work = sys.argv[1], sys.argv[2]
W, H = 24, 16

def picture(mode="RGB"):
    im = Image.new("RGB", (W, H))
    px = im.load()
    for y in range(H):
        for x in range(W):
            px[x, y] = (x * 255 // (W - 1), y * 255 // (H - 1), (x * y * 7) & 255)
    d = ImageDraw.Draw(im)
    d.ellipse((4, 2, 14, 12), fill=(250, 240, 30))
    return im.convert(mode) if mode != "RGB" else im

def clear(im):
    a = Image.new("L", im.size)
    a.putdata([(x * 23 + y * 40) & 255 for y in range(H) for x in range(W)])
    rgba = im.convert("RGBA")
    rgba.putalpha(a)
    return rgba

rgb = picture()
pal = rgb.quantize(16)
pal256 = rgb.quantize(256)

# PNG: every colour type and depth, palettes with transparency, interlaced.
rgb.save(f"{out}/rgb.png")
clear(rgb).save(f"{out}/rgba.png")
rgb.convert("L").save(f"{out}/grey.png")
rgb.convert("LA").save(f"{out}/grey-alpha.png")
rgb.convert("1").save(f"{out}/grey-1bit.png")
pal.save(f"{out}/palette-4bit.png", bits=4)
pal256.save(f"{out}/palette-trns.png", transparency=bytes([0, 128, 255] + [255] * 13))
rgb.save(f"{out}/rgb-trns.png", transparency=(0, 0, 0))
Image.frombytes("I;16", (W, H), bytes(range(256)) * 3).save(f"{out}/grey-16bit.png")
# Text chunks, plain, compressed and international.
info = PngImagePlugin.PngInfo()
info.add_text("Title", "a seed")
info.add_text("Comment", "compressed " * 20, zip=True)
info.add_itxt("Description", "international", lang="en", tkey="Description")
rgb.save(f"{out}/text-chunks.png", pnginfo=info, dpi=(96, 96))

# JPEG: sampling, grey, CMYK, quality, EXIF orientation.
photo = rgb.resize((64, 48), Image.BICUBIC)
photo.save(f"{out}/rgb-420.jpg", quality=85, subsampling=2)
photo.save(f"{out}/rgb-444.jpg", quality=95, subsampling=0)
photo.save(f"{out}/rgb-422.jpg", quality=75, subsampling=1)
photo.convert("L").save(f"{out}/grey.jpg", quality=80)
photo.convert("CMYK").save(f"{out}/cmyk.jpg", quality=80)
photo.save(f"{out}/progressive.jpg", quality=80, progressive=True)
photo.save(f"{out}/optimized.jpg", quality=60, optimize=True)
for turn in (3, 6, 8, 5):
    exif = Image.Exif()
    exif[0x0112] = turn
    photo.save(f"{out}/exif-orientation-{turn}.jpg", quality=70, exif=exif.tobytes())
photo.save(work + "/photo.ppm")

# GIF: still, interlaced, transparent, and animations with local colour
# tables, each disposal and a loop count.
pal.save(f"{out}/still.gif")
pal.save(f"{out}/interlaced.gif", interlace=True)
pal.save(f"{out}/transparent.gif", transparency=3)
frames = []
for i in range(4):
    f = Image.new("RGB", (W, H), (40 * i, 0, 255 - 40 * i))
    ImageDraw.Draw(f).rectangle((i * 4, 2, i * 4 + 8, 12), fill=(255, 255 - 60 * i, 0))
    frames.append(f.quantize(4 + 4 * i))
frames[0].save(f"{out}/animation-local-tables.gif", save_all=True, append_images=frames[1:],
               duration=[40, 80, 120, 60], loop=0, disposal=[0, 1, 2, 3], optimize=False)
frames[0].save(f"{out}/animation-transparent.gif", save_all=True, append_images=frames[1:],
               duration=50, loop=3, disposal=2, transparency=0, optimize=True)

# BMP: the bits Pillow writes (1, 8 with a palette, 24, 32).
rgb.convert("1").save(f"{out}/1bit.bmp")
pal256.save(f"{out}/8bit.bmp")
rgb.save(f"{out}/24bit.bmp")
clear(rgb).save(f"{out}/32bit.bmp")
EOF

# --- libjpeg-turbo: progressive and restart markers as its tools write them
cjpeg -quality 80 -restart 1 "$work/photo.ppm" >"$out/restart-rows.jpg"
cjpeg -quality 80 -restart 2B -sample 1x1 "$work/photo.ppm" >"$out/restart-blocks-444.jpg"
cjpeg -quality 70 -arithmetic "$work/photo.ppm" >"$out/arithmetic.jpg"
jpegtran -progressive -restart 1 -copy all "$out/rgb-420.jpg" >"$out/progressive-restart.jpg"
jpegtran -progressive -copy all "$out/exif-orientation-6.jpg" >"$out/progressive-exif-6.jpg"
jpegtran -optimize -copy none "$out/grey.jpg" >"$out/grey-optimized.jpg"

# --- ImageMagick: run-length and OS/2 BMPs, bit fields, animations, and
# the kinds the chooser does not offer (which the read must refuse)
$convert "$out/still.gif" -compress RLE BMP3:"$out/rle8.bmp"
$convert "$out/palette-4bit.png" BMP2:"$out/os2-core.bmp"
$convert "$out/rgb.png" -define bmp:subtype=RGB565 "$out/bitfields-565.bmp"
$convert "$out/rgba.png" BMP:"$out/v5-alpha.bmp"
$convert -size 20x12 xc:navy \( -size 6x6 xc:orange \) -geometry +2+2 -composite \
  -size 20x12 xc:none -fill red -draw "circle 10,6 14,6" \
  -set dispose Background -delay 20 -loop 2 "$out/animation-background.gif"
$convert "$out/rgb.png" -resize 16x16 ico:"$out/icon.ico"
$convert "$out/grey-1bit.png" xbm:"$out/mask.xbm"
$convert "$out/palette-4bit.png" xpm:"$out/palette.xpm"
pngtopnm <"$out/rgb.png" >"$out/rgb.ppm" 2>/dev/null || $convert "$out/rgb.png" "$out/rgb.ppm"

# --- netpbm and pngcrush
ppmtobmp -bpp=24 -os2 "$out/rgb.ppm" >"$out/os2-24bit.bmp" 2>/dev/null
ppmtobmp -bpp=4 "$work/photo.ppm" >"$out/netpbm-4bit.bmp" 2>/dev/null ||
  { pnmquant 16 "$work/photo.ppm" 2>/dev/null | ppmtobmp -bpp=4 >"$out/netpbm-4bit.bmp" 2>/dev/null; }
pnmtopng -interlace "$out/rgb.ppm" >"$out/rgb-interlaced.png" 2>/dev/null
pngcrush -q -rem alla -c 0 "$out/grey.png" "$out/grey-crushed.png" >/dev/null 2>&1 ||
  cp "$out/grey.png" "$out/grey-crushed.png"

# --- crafted: what no tool writes but a file may hold
"$python" - "$out" <<'EOF'
import struct, sys, zlib

out = sys.argv[1]

def chunk(kind, data, length=None):
    n = len(data) if length is None else length
    return struct.pack(">I", n) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)

def png(chunks):
    return b"\x89PNG\r\n\x1a\n" + b"".join(chunks)

ihdr = chunk(b"IHDR", struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0))
idat = chunk(b"IDAT", zlib.compress(b"\x00" + b"\xff\x00\x00" * 2 + b"\x00" + b"\x00\x00\xff" * 2))
iend = chunk(b"IEND", b"")
# Ancillary chunks that programs rarely write: a suggested palette, a
# physical scale, a calibration of pixel values, and the colour chunks.
spl = chunk(b"sPLT", b"six\x00\x08" + b"\x10\x20\x30\xff\x00\x01" * 3)
scal = chunk(b"sCAL", b"\x01" + b"1.5\x00" + b"2.5")
pcal = chunk(b"pCAL", b"depth\x00" + struct.pack(">iiBB", 0, 255, 0, 2) + b"m\x00" + b"0\x001")
colour = [chunk(b"gAMA", struct.pack(">I", 45455)), chunk(b"sRGB", b"\x00"),
          chunk(b"cHRM", struct.pack(">8I", 31270, 32900, 64000, 33000, 30000, 60000, 15000, 6000)),
          chunk(b"pHYs", struct.pack(">IIB", 3780, 3780, 1)),
          chunk(b"tIME", struct.pack(">HBBBBB", 2020, 1, 2, 3, 4, 5)),
          chunk(b"bKGD", struct.pack(">HHH", 1, 2, 3)), chunk(b"sBIT", b"\x05\x06\x05")]
open(f"{out}/ancillary.png", "wb").write(png([ihdr, spl, scal, pcal] + colour + [idat, iend]))
# A chunk whose length runs far past the end (the read must say "cut short").
open(f"{out}/chunk-past-end.png", "wb").write(png([ihdr, struct.pack(">I", 0x3FFFFFFF) + b"tEXt" + b"a\x00b", iend]))
# Pixels split over several IDAT chunks, one byte each.
data = zlib.compress(b"\x00" + b"\x10\x20\x30" * 2 + b"\x01" + b"\x05\x05\x05" * 2)
idats = [chunk(b"IDAT", data[i:i + 1]) for i in range(len(data))]
open(f"{out}/split-idat.png", "wb").write(png([ihdr] + idats + [iend]))

# A baseline JPEG told as 12 bits a sample (a scientific camera's).
jpeg = bytearray(open(f"{out}/grey.jpg", "rb").read())
at = jpeg.index(b"\xff\xc0")
jpeg[at + 4] = 12
open(f"{out}/precision-12.jpg", "wb").write(jpeg)

# BMPs: a top-down one (negative height), run-length data with delta and
# end-of-line codes, and an OS/2 BMP with a palette shorter than its bits.
def bmp(info, palette, pixels):
    offset = 14 + len(info) + len(palette)
    return b"BM" + struct.pack("<IHHI", offset + len(pixels), 0, 0, offset) + info + palette + pixels

def info(w, h, bits, compression, size, colours=0):
    return struct.pack("<IiiHHIIiiII", 40, w, h, 1, bits, compression, size, 2835, 2835, colours, 0)

rows = b"".join(bytes([x * 10, y * 30, 200, 0]) * 1 for y in range(4) for x in range(8))
open(f"{out}/top-down-32bit.bmp", "wb").write(bmp(info(8, -4, 32, 0, len(rows)), b"", rows))
palette = b"".join(bytes([i * 60, 255 - i * 60, 128, 0]) for i in range(4))
rle = bytes([4, 1, 0, 2, 2, 1, 2, 2, 0, 0, 2, 3, 0, 1])  # a run, a delta, a run, end of line, a run, end
open(f"{out}/rle8-delta.bmp", "wb").write(bmp(info(8, 4, 8, 1, len(rle), 4), palette, rle))
rle4 = bytes([8, 0x12, 0, 0, 0, 4, 0x30, 0x21, 3, 0x33, 0, 1])  # a run of two colours, end of line, four as they are
open(f"{out}/rle4.bmp", "wb").write(bmp(info(8, 2, 4, 2, len(rle4), 4), palette, rle4))
core = struct.pack("<IHHHH", 12, 4, 2, 1, 8)
pixels = bytes([0, 1, 2, 3]) + bytes([200, 201, 3, 2])  # indices past the palette's 4 colours
open(f"{out}/os2-short-palette.bmp", "wb").write(
    b"BM" + struct.pack("<IHHI", 14 + 12 + 12 + 8, 0, 0, 14 + 12 + 12) + core
    + b"".join(bytes([i * 60, 0, 255 - i * 60]) for i in range(4)) + pixels)

# Kinds the read must refuse, as text.
open(f"{out}/circles.svg", "w").write(
    '<svg xmlns="http://www.w3.org/2000/svg" width="24" height="16">'
    + "".join(f'<circle cx="{i}" cy="8" r="{i % 7}" fill="#{i * 9:06x}"/>' for i in range(24)) + "</svg>\n")
open(f"{out}/cursor.cur", "wb").write(
    open(f"{out}/icon.ico", "rb").read()[:2] + b"\x02\x00" + open(f"{out}/icon.ico", "rb").read()[4:])
EOF
du -sh "$out"
