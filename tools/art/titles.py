"""Page titles (words in multicoloured letters on black), logo and icon."""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from artlib import (SANS_BOLD, SERIF_BOLD, font, rainbow, save_gif, save_png,
                    word_picture)

WORDS = {
    "transparent_text_effectCov.png": "Zirur Ezozozo",
    "Lines.png": "Lines",
    "gamePlay3.png": "Game Play",
    "AlphabetBarFinished.png": "Alphabet bar - Finished",
    "Instructions.png": "Instructions",
    "brillorn1.png": "Brillorn Keyboard",
    "fonts3.png": "Fonts",
    "pictures.png": "Pictures",
    "soundEffects1.png": "Sound Effects",
    "extra1.png": "Extra",
    "paint.png": "Paint",
    "wallpaper.png": "Wallpaper",
    "open.png": "Open",
    "save.png": "Save",
    "keyboard.png": "Keyboard",
    "installedThemes.png": "Installed Themes",
    "clickKeyToSet.png": "Click key to set",
    "key.png": "Keys",
    "keyPress.png": "Keypress",
    "mouseOver.png": "Mouseover",
    "highlight.png": "Highlight",
}

# Bright, well separated letter colours; each title starts elsewhere in the
# cycle so neighbouring titles do not look alike.
PALETTE = [(255, 64, 64), (255, 170, 0), (255, 235, 40), (60, 220, 80),
           (40, 200, 255), (90, 110, 255), (200, 90, 255), (255, 90, 200)]


def _word(text, start):
    def make(path, wh):
        cols = PALETTE[start:] + PALETTE[:start]
        save_png(word_picture(text, wh, cols), path)
    return make


def shadows(path, wh):
    # dark, shaded, bluish letters
    cols = [(70, 100, 190), (40, 70, 160), (90, 130, 210), (50, 60, 140)]
    save_png(word_picture("Shadows", wh, cols), path)


def english_word(path, wh):
    w, h = wh
    im = word_picture("English", wh, PALETTE[3:] + PALETTE[:3], bg=(0, 0, 0, 0),
                      font_path=SERIF_BOLD, fill=0.92)
    save_png(im, path)


def _keycap(size, letter, top=(70, 80, 110), face=(245, 245, 250)):
    """A rounded key cap seen from above, with `letter` in rainbow stripes."""
    s = size
    im = Image.new("RGBA", (s, s), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    r = s // 6
    d.rounded_rectangle([0, 0, s - 1, s - 1], r, fill=top + (255,))
    inset = s // 10
    d.rounded_rectangle([inset, inset // 2, s - 1 - inset, s - 1 - inset * 2], r,
                        fill=face + (255,))
    f = font(SANS_BOLD, int(s * 0.62))
    mask = Image.new("L", (s, s), 0)
    ImageDraw.Draw(mask).text((s / 2, s * 0.43), letter, font=f, fill=255, anchor="mm")
    arr = np.zeros((s, s, 4), np.uint8)
    for y in range(s):
        arr[y, :, :3] = rainbow(y, s * 1.15, s=0.9, v=0.95)
    arr[:, :, 3] = 255
    im.paste(Image.fromarray(arr, "RGBA"), (0, 0), mask)
    return im


def icon(path, wh):
    save_gif([_keycap(wh[0], "E")], path, 100, transparent=True)


def logo(path, wh):
    w, h = wh
    # deep blue ground with a soft light band
    y = np.linspace(0, 1, h)[:, None]
    x = np.linspace(0, 1, w)[None, :]
    base = np.zeros((h, w, 3))
    base[..., 0] = 12 + 20 * (1 - y)
    base[..., 1] = 18 + 30 * (1 - y)
    base[..., 2] = 45 + 70 * (1 - y) + 30 * np.exp(-((x - 0.55) ** 2) / 0.08)
    im = Image.fromarray(base.clip(0, 255).astype(np.uint8), "RGB").convert("RGBA")
    # a row of little key caps along the bottom
    cap = 30
    row = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    letters = "QWERTYUIOPASDFGHJKLZXCVBNM1234567890"
    n = w // (cap + 6)
    for i in range(n):
        k = _keycap(cap, letters[i % len(letters)], top=(40, 50, 80), face=(200, 205, 225))
        row.alpha_composite(k, (6 + i * (cap + 6), h - cap - 8))
    row.putalpha(row.getchannel("A").point(lambda v: v * 55 // 100))
    im.alpha_composite(row)
    # big key cap on the left
    big = _keycap(150, "B")
    glow = Image.new("RGBA", (w, h), (0, 0, 0, 0))
    ImageDraw.Draw(glow).rounded_rectangle([28, 16, 28 + 160, 16 + 160], 28,
                                           fill=(120, 170, 255, 120))
    im.alpha_composite(glow.filter(ImageFilter.GaussianBlur(12)))
    im.alpha_composite(big, (33, 18))
    # product name
    d = ImageDraw.Draw(im)
    f1 = font(SERIF_BOLD, 104)
    x0 = 215
    d.text((x0 + 4, 100 + 4), "Brillorn:", font=f1, fill=(0, 0, 0, 160), anchor="ls")
    d.text((x0, 100), "Brillorn:", font=f1, fill=(255, 214, 90, 255), anchor="ls")
    x1 = x0 + f1.getlength("Brillorn: ")
    letters = "English"
    for i, c in enumerate(letters):
        col = PALETTE[(i + 3) % len(PALETTE)]
        d.text((x1 + 4, 100 + 4), c, font=f1, fill=(0, 0, 0, 160), anchor="ls")
        d.text((x1, 100), c, font=f1, fill=col + (255,), anchor="ls")
        x1 += f1.getlength(c)
    f2 = font(SANS_BOLD, 30)
    d.text((x0 + 4, 150), "typing tutor and game", font=f2, fill=(190, 205, 240, 255),
           anchor="ls")
    save_png(im.convert("RGB"), path)


MAKERS = {name: _word(text, i % len(PALETTE)) for i, (name, text) in enumerate(WORDS.items())}
MAKERS.update({
    "Shadows2.png": shadows,
    "english.png": english_word,
    "english.gif": icon,
    "brillornQuenth.png": logo,
})
