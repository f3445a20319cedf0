"""Drawing, animation and sound helpers for make_art.py."""
import colorsys
import math
import os
import shutil
import subprocess
import tempfile
import wave

import numpy as np
from PIL import Image, ImageDraw, ImageFilter, ImageFont

EMOJI_FONT = "/usr/share/fonts/truetype/noto/NotoColorEmoji.ttf"
SANS_BOLD = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
SANS = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
SERIF_BOLD = "/usr/share/fonts/truetype/liberation2/LiberationSerif-Bold.ttf"
RATE = 44100

_emoji_cache = {}


# ---------------------------------------------------------------- pictures
def font(path, size):
    return ImageFont.truetype(path, size)


def emoji(ch, size):
    """The emoji glyph `ch` cropped to its ink and scaled to fit size x size."""
    key = (ch, size)
    if key not in _emoji_cache:
        f = ImageFont.truetype(EMOJI_FONT, 109)
        im = Image.new("RGBA", (160, 140), (0, 0, 0, 0))
        ImageDraw.Draw(im).text((8, 4), ch, font=f, embedded_color=True)
        im = im.crop(im.getbbox())
        s = size / max(im.size)
        im = im.resize((max(1, round(im.width * s)), max(1, round(im.height * s))),
                       Image.LANCZOS)
        _emoji_cache[key] = im
    return _emoji_cache[key].copy()


def paste_center(base, sprite, cx, cy):
    base.alpha_composite(sprite, (int(round(cx - sprite.width / 2)),
                                  int(round(cy - sprite.height / 2))))


def transformed(sprite, scale=1.0, angle=0.0, flip=False):
    if flip:
        sprite = sprite.transpose(Image.FLIP_LEFT_RIGHT)
    if scale != 1.0:
        sprite = sprite.resize((max(1, round(sprite.width * scale)),
                                max(1, round(sprite.height * scale))), Image.LANCZOS)
    if angle:
        sprite = sprite.rotate(angle, resample=Image.BICUBIC, expand=True)
    return sprite


def rainbow(i, n, s=0.85, v=1.0, offset=0.0):
    r, g, b = colorsys.hsv_to_rgb((offset + i / max(1, n)) % 1.0, s, v)
    return (int(r * 255), int(g * 255), int(b * 255))


def word_picture(text, size, colours=None, bg=(0, 0, 0, 255), font_path=SANS_BOLD,
                 fill=0.86, shade=True):
    """`text` in shaded letters of many colours, centred on black."""
    w, h = size
    lo, hi = 4, 600
    while lo < hi:  # largest font size that fits
        mid = (lo + hi + 1) // 2
        f = font(font_path, mid)
        l, t, r, b = f.getbbox(text)
        if r - l <= w * fill and b - t <= h * 0.80:
            lo = mid
        else:
            hi = mid - 1
    f = font(font_path, lo)
    l, t, r, b = f.getbbox(text)
    x0 = (w - (r - l)) / 2 - l
    y0 = (h - (b - t)) / 2 - t
    letters = [c for c in text]
    n = sum(1 for c in letters if not c.isspace())
    im = Image.new("RGBA", size, bg)
    # soft glow/shadow under the letters
    if shade:
        sh = Image.new("RGBA", size, (0, 0, 0, 0))
        ImageDraw.Draw(sh).text((x0 + lo * 0.05, y0 + lo * 0.06), text, font=f,
                                fill=(255, 255, 255, 90))
        sh = sh.filter(ImageFilter.GaussianBlur(max(1, lo * 0.06)))
        im.alpha_composite(sh)
    k = 0
    x = x0
    for c in letters:
        adv = f.getlength(c)
        if not c.isspace():
            col = colours[k % len(colours)] if colours else rainbow(k, n)
            # letter with a vertical light-to-dark gradient
            mask = Image.new("L", size, 0)
            ImageDraw.Draw(mask).text((x, y0), c, font=f, fill=255)
            grad = Image.new("RGBA", size)
            top = tuple(min(255, int(v * 0.55 + 255 * 0.45)) for v in col)
            bot = tuple(int(v * 0.55) for v in col)
            arr = np.zeros((h, w, 4), np.uint8)
            tt = np.clip((np.arange(h) - (y0 + t)) / max(1, (b - t)), 0, 1)[:, None]
            for ch in range(3):
                arr[:, :, ch] = (top[ch] * (1 - tt) + bot[ch] * tt).astype(np.uint8)
            arr[:, :, 3] = 255
            grad = Image.fromarray(arr, "RGBA")
            im.paste(grad, (0, 0), mask)
            k += 1
        x += adv
    return im


def canvas(wh, scale):
    """A transparent drawing surface `scale` times the final size, for smooth
    edges once reduced: (picture, its drawing context, width, height)."""
    W, H = wh[0] * scale, wh[1] * scale
    im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
    return im, ImageDraw.Draw(im), W, H


def save_png(im, path):
    im.save(path, optimize=True)


def alpha_threshold(im, level=110):
    a = np.array(im.convert("RGBA"))
    a[:, :, 3] = np.where(a[:, :, 3] >= level, 255, 0)
    return Image.fromarray(a, "RGBA")


def save_gif(frames, path, delay_ms, transparent=True, colours=256):
    """Looping GIF from RGBA frames; alpha becomes on/off transparency."""
    tmp = tempfile.mkdtemp()
    try:
        names = []
        for i, fr in enumerate(frames):
            fr = alpha_threshold(fr) if transparent else fr.convert("RGB")
            p = os.path.join(tmp, "f%03d.png" % i)
            fr.save(p)
            names.append(p)
        raw = os.path.join(tmp, "raw.gif")
        cmd = ["convert", "-delay", "%dx1000" % delay_ms, "-loop", "0"]
        if transparent:
            cmd += ["-dispose", "Background"]
        cmd += names + ["+dither", "-colors", str(colours), raw]
        if len(frames) == 1:
            cmd = ["convert", names[0], "+dither", "-colors", str(colours), raw]
        subprocess.run(cmd, check=True)
        subprocess.run(["gifsicle", "-O3", "--colors", "256", "--no-comments", "--no-names", raw, "-o", path],
                       check=True)
    finally:
        shutil.rmtree(tmp)


# ---------------------------------------------------------------- sounds
def write_wav(path, samples, channels=1, rate=RATE, peak=0.85):
    s = np.asarray(samples, dtype=np.float64)
    m = np.max(np.abs(s)) if s.size else 0
    if m > 0 and peak is not None:
        s = s / m * peak
    pcm = np.clip(s * 32767, -32768, 32767).astype("<i2")
    if channels == 2 and pcm.ndim == 1:
        pcm = np.repeat(pcm, 2)
    with wave.open(path, "wb") as w:
        w.setnchannels(channels)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(pcm.tobytes())


def fade(s, in_ms=3, out_ms=10):
    s = np.array(s, dtype=np.float64)
    a = int(RATE * in_ms / 1000)
    b = int(RATE * out_ms / 1000)
    if a:
        s[:a] *= np.linspace(0, 1, a)
    if b:
        s[-b:] *= np.linspace(1, 0, b)
    return s


def t_axis(seconds):
    return np.arange(int(RATE * seconds)) / RATE


# ---------------------------------------------------------------- placeholder
def placeholder(path, name, wh, frames, subject):
    if name.endswith(".wav"):
        if name == "silence.wav":
            write_wav(path, np.zeros(147456 // 4), channels=2, peak=None)
        else:
            t = t_axis(0.2)
            write_wav(path, fade(np.sin(2 * math.pi * 660 * t)))
        return
    w, h = wh
    def frame(k):
        im = Image.new("RGBA", (w, h), (200, 200, 210, 255))
        d = ImageDraw.Draw(im)
        d.rectangle([0, 0, w - 1, h - 1], outline=(60, 60, 60, 255))
        if w > 30 and h > 12:
            f = font(SANS, max(8, min(h // 4, 2 * w // max(1, len(name)))))
            d.text((3, 2), name, font=f, fill=(0, 0, 0, 255))
        if k is not None:
            x = int((k + 0.5) * w / 8)
            d.line([x, 0, x, h], fill=(255, 0, 0, 255), width=max(1, w // 20))
        return im
    if name.endswith(".gif"):
        if wh == (1, 1):
            save_gif([Image.new("RGBA", (1, 1), (0, 0, 0, 0))], path, 100)
        elif frames == "anim":
            save_gif([frame(k) for k in range(8)], path, 100, transparent=False)
        else:
            save_gif([frame(None)], path, 100, transparent=False)
    else:
        save_png(frame(None), path)


# ---------------------------------------------------------------- checks
def check(path, wh, frames):
    if path.endswith(".wav"):
        with wave.open(path, "rb") as w:
            assert w.getsampwidth() == 2 and w.getnframes() > 0, path
        return
    im = Image.open(path)
    assert im.size == tuple(wh), (path, im.size, wh)
    n = getattr(im, "n_frames", 1)
    if frames == "anim":
        assert n >= 8, (path, n)
    else:
        assert n == 1, (path, n)
