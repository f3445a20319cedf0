"""Still pictures: colour wheel, colour dialog, glasses, small icons, arrows."""
import colorsys
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from artlib import SANS, SANS_BOLD, canvas, emoji, font, paste_center, save_gif, save_png


def _sphere(size, colour_fn, light=(-0.45, -0.55, 0.70), gloss=0.9):
    """A lit ball; colour_fn(theta, r) gives the RGB (0..1 arrays) of its surface."""
    n = size
    ss = 2  # supersampled for a smooth rim
    m = n * ss
    yy, xx = np.mgrid[0:m, 0:m]
    x = (xx + 0.5) / m * 2 - 1
    y = (yy + 0.5) / m * 2 - 1
    rr = np.sqrt(x * x + y * y)
    inside = rr <= 0.98
    z = np.sqrt(np.clip(1 - (rr / 0.98) ** 2, 0, 1))
    lx, ly, lz = light
    ln = math.sqrt(lx * lx + ly * ly + lz * lz)
    nx, ny = x / 0.98, y / 0.98
    diffuse = np.clip((nx * lx + ny * ly + z * lz) / ln, 0, 1)
    # reflection of the light for the glossy highlight
    hx, hy, hz = lx / ln, ly / ln, lz / ln + 1
    hn = math.sqrt(hx * hx + hy * hy + hz * hz)
    spec = np.clip((nx * hx + ny * hy + z * hz) / hn, 0, 1) ** 60 * gloss
    theta = np.arctan2(y, x)
    rgb = colour_fn(theta, np.clip(rr / 0.98, 0, 1))
    shade = 0.55 + 0.6 * diffuse
    out = np.clip(rgb * shade[..., None] + spec[..., None], 0, 1)
    alpha = np.clip((0.98 - rr) * m / 2 + 0.5, 0, 1)
    arr = np.dstack([out * 255, alpha * 255]).astype(np.uint8)
    arr[~inside & (alpha == 0)] = 0
    return Image.fromarray(arr, "RGBA").resize((n, n), Image.LANCZOS)


def colour_wheel(theta, r):
    h = (theta / (2 * math.pi)) % 1.0
    s = np.clip(r * 1.15, 0, 1)
    rgb = np.zeros(theta.shape + (3,))
    hsv = np.vectorize(colorsys.hsv_to_rgb, otypes=[float, float, float])
    # vectorised HSV -> RGB with v = 1
    i = np.floor(h * 6).astype(int) % 6
    f = h * 6 - np.floor(h * 6)
    p = 1 - s
    q = 1 - s * f
    t = 1 - s * (1 - f)
    v = np.ones_like(h)
    table = [(v, t, p), (q, v, p), (p, v, t), (p, q, v), (t, p, v), (v, p, q)]
    for k, (a, b, c) in enumerate(table):
        sel = i == k
        rgb[sel, 0], rgb[sel, 1], rgb[sel, 2] = a[sel], b[sel], c[sel]
    del hsv
    return rgb


def colour_picker(path, wh):
    save_png(_sphere(wh[0], colour_wheel), path)


def marble(path, wh):
    def glass(theta, r):
        swirl = np.sin(3 * theta + 7 * r) * 0.5 + 0.5
        base = np.zeros(theta.shape + (3,))
        base[..., 0] = 0.15 + 0.75 * swirl
        base[..., 1] = 0.25 + 0.25 * (1 - swirl)
        base[..., 2] = 0.85 - 0.45 * swirl
        return base
    im = _sphere(wh[0] - 4, glass, gloss=1.0)
    out = Image.new("RGBA", wh, (0, 0, 0, 0))
    out.alpha_composite(im, (2, 2))
    save_gif([out], path, 100, transparent=True)


def colour_dialog(path, wh):
    w, h = wh
    im = Image.new("RGB", wh, (240, 240, 240))
    d = ImageDraw.Draw(im)
    f = font(SANS, 13)
    fb = font(SANS_BOLD, 13)
    # title bar
    d.rectangle([0, 0, w - 1, 28], fill=(45, 95, 170))
    d.text((10, 7), "Select Color", font=fb, fill=(255, 255, 255))
    d.text((w - 24, 6), "x", font=fb, fill=(255, 255, 255))
    d.rectangle([0, 0, w - 1, h - 1], outline=(70, 70, 70))
    # basic colours
    d.text((12, 38), "Basic colors", font=f, fill=(0, 0, 0))
    for row in range(6):
        for col in range(8):
            hue = col / 8.0
            sat = [1, 1, 0.6, 0.35, 1, 0.0][row]
            val = [1, 0.65, 1, 1, 0.4, 1 - col / 7.0][row]
            r, g, b = colorsys.hsv_to_rgb(hue, sat, val)
            x0, y0 = 14 + col * 30, 58 + row * 26
            d.rectangle([x0, y0, x0 + 24, y0 + 20], fill=(int(r * 255), int(g * 255),
                                                          int(b * 255)), outline=(90, 90, 90))
    d.rectangle([12, 56, 12 + 30 * 2 - 3, 56 + 23], outline=(0, 0, 0), width=2)
    d.text((12, 226), "Custom colors", font=f, fill=(0, 0, 0))
    for k in range(16):
        x0, y0 = 14 + (k % 8) * 30, 246 + (k // 8) * 26
        d.rectangle([x0, y0, x0 + 24, y0 + 20], fill=(255, 255, 255), outline=(90, 90, 90))
    d.rectangle([12, 310, 250, 334], fill=(225, 225, 225), outline=(120, 120, 120))
    d.text((40, 314), "Add to Custom Colors", font=f, fill=(0, 0, 0))
    # hue / saturation field and the value strip
    fx, fy, fw, fh = 270, 40, 300, 240
    hs = np.zeros((fh, fw, 3))
    for x in range(fw):
        for y in range(0, fh, 1):
            r, g, b = colorsys.hsv_to_rgb(x / fw, 1 - y / fh, 1.0)
            hs[y, x] = (r, g, b)
    im.paste(Image.fromarray((hs * 255).astype(np.uint8), "RGB"), (fx, fy))
    d.rectangle([fx - 1, fy - 1, fx + fw, fy + fh], outline=(90, 90, 90))
    cx, cy = fx + 200, fy + 80
    d.ellipse([cx - 7, cy - 7, cx + 7, cy + 7], outline=(0, 0, 0), width=2)
    for y in range(fh):
        v = 1 - y / fh
        r, g, b = colorsys.hsv_to_rgb(200 / 300, 80 / 240 * 0 + 0.67, v)
        d.line([fx + fw + 14, fy + y, fx + fw + 30, fy + y],
               fill=(int(r * 255), int(g * 255), int(b * 255)))
    d.polygon([(fx + fw + 32, fy + 60), (fx + fw + 40, fy + 54), (fx + fw + 40, fy + 66)],
              fill=(0, 0, 0))
    # current colour and the number fields
    d.rectangle([fx, 296, fx + 70, 380], fill=(115, 80, 255), outline=(90, 90, 90))
    labels = [("Hue:", "250"), ("Sat:", "175"), ("Val:", "255"),
              ("Red:", "115"), ("Green:", "80"), ("Blue:", "255")]
    for k, (name, value) in enumerate(labels):
        col, row = k // 3, k % 3
        x0 = fx + 90 + col * 110
        y0 = 296 + row * 30
        d.text((x0, y0 + 3), name, font=f, fill=(0, 0, 0))
        d.rectangle([x0 + 48, y0, x0 + 98, y0 + 22], fill=(255, 255, 255), outline=(120, 120, 120))
        d.text((x0 + 54, y0 + 3), value, font=f, fill=(0, 0, 0))
    d.text((fx + 90, 392), "HTML:", font=f, fill=(0, 0, 0))
    d.rectangle([fx + 138, 388, fx + 240, 410], fill=(255, 255, 255), outline=(120, 120, 120))
    d.text((fx + 144, 392), "#7350ff", font=f, fill=(0, 0, 0))
    for k, text in enumerate(["OK", "Cancel"]):
        x0 = w - 200 + k * 96
        d.rectangle([x0, h - 40, x0 + 84, h - 14], fill=(225, 225, 225), outline=(100, 100, 100))
        d.text((x0 + 42, h - 27), text, font=f, fill=(0, 0, 0), anchor="mm")
    save_png(im, path)


def glasses(path, wh):
    w, h = wh
    im = Image.new("RGBA", wh, (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    paper = (250, 246, 232, 255)
    edge = (120, 110, 90, 255)
    # the arms, folded back in perspective
    d.polygon([(12, 52), (2, 40), (30, 36), (40, 52)], fill=paper, outline=edge)
    d.polygon([(w - 12, 52), (w - 2, 40), (w - 30, 36), (w - 40, 52)], fill=paper, outline=edge)
    # the paper frame
    frame = [(10, 50), (w - 10, 50), (w - 14, 140), (w // 2 + 30, 150), (w // 2 + 12, 118),
             (w // 2 - 12, 118), (w // 2 - 30, 150), (14, 140)]
    d.polygon(frame, fill=paper, outline=edge)
    d.line(frame + [frame[0]], fill=edge, width=3)
    # lenses: red on the left, cyan on the right
    d.rounded_rectangle([30, 64, w // 2 - 22, 132], 16, fill=(230, 30, 40, 225),
                        outline=(90, 20, 20, 255), width=3)
    d.rounded_rectangle([w // 2 + 22, 64, w - 30, 132], 16, fill=(20, 210, 230, 225),
                        outline=(10, 80, 90, 255), width=3)
    # a little shine on each lens
    for x0 in (44, w // 2 + 36):
        d.line([(x0, 76), (x0 + 26, 72)], fill=(255, 255, 255, 200), width=4)
    d.text((w // 2, 88), "3D", font=font(SANS_BOLD, 22), fill=(60, 60, 60, 255), anchor="mm")
    save_png(im, path)


def bridge(path, wh):
    """A painted humped footbridge over a lily pond, in dabs of colour."""
    w, h = wh
    S = 3
    W, H = w * S, h * S
    rnd = np.random.default_rng(7)
    im = Image.new("RGB", (W, H), (120, 170, 120))
    d = ImageDraw.Draw(im)
    water = int(H * 0.58)
    # foliage behind: dabs of greens with a little light
    for _ in range(900):
        x, y = rnd.uniform(0, W), rnd.uniform(-10, water + 10)
        g = rnd.integers(100, 200)
        col = (int(g * 0.45), int(g), int(g * 0.5)) if rnd.random() < 0.85 else (230, 220, 150)
        r = rnd.uniform(3, 8) * S / 2
        d.ellipse([x - r, y - r * 0.7, x + r, y + r * 0.7], fill=col)
    # the pond with horizontal strokes
    d.rectangle([0, water, W, H], fill=(70, 130, 150))
    for _ in range(500):
        x, y = rnd.uniform(0, W), rnd.uniform(water, H)
        b = rnd.integers(110, 190)
        d.line([(x, y), (x + rnd.uniform(6, 18), y)], fill=(int(b * 0.5), int(b * 0.9), b),
               width=2)
    # water lilies
    for _ in range(14):
        x, y = rnd.uniform(0, W), rnd.uniform(water + 25, H - 6)
        d.ellipse([x - 12, y - 4, x + 12, y + 4], fill=(60, 140, 70))
        if rnd.random() < 0.5:
            d.ellipse([x - 3, y - 5, x + 3, y + 1], fill=(245, 160, 190))
    # the bridge: a flat arc from bank to bank with its railing
    def arc_y(x, lift):
        u = x / W * 2 - 1
        return water + 4 * S - (1 - u * u) * (water - H * 0.30) - lift
    deck_col = (200, 60, 40)
    rail_col = (215, 80, 55)
    xs = np.linspace(-4, W + 4, 80)
    top = [(x, arc_y(x, 0)) for x in xs]
    bottom = [(x, arc_y(x, -5 * S)) for x in xs[::-1]]
    d.polygon(top + bottom, fill=deck_col)
    rail = [(x, arc_y(x, 11 * S)) for x in xs]
    d.line(rail, fill=rail_col, width=2 * S)
    for x in np.linspace(4, W - 4, 11):
        d.line([(x, arc_y(x, 0)), (x, arc_y(x, 11 * S))], fill=rail_col, width=S + 1)
    # its reflection, broken by the ripples
    for x in np.linspace(0, W, 60):
        y = 2 * water - arc_y(x, 0) + 10 * S
        if y < H:
            d.line([(x, y), (x + 6, y)], fill=(150, 70, 60), width=2)
    im = im.resize(wh, Image.LANCZOS)
    save_png(im, path)


def _emoji_picture(ch, scale=0.96, as_gif=False):
    def make(path, wh):
        w, h = wh
        im = Image.new("RGBA", wh, (0, 0, 0, 0))
        sprite = emoji(ch, int(min(w, h) * scale) if w >= h else int(min(w, h) * scale))
        if sprite.width > w * scale:
            sprite = emoji(ch, int(w * scale * max(sprite.size) / sprite.width))
        paste_center(im, sprite, w / 2, h / 2)
        if as_gif:
            save_gif([im], path, 100, transparent=True)
        else:
            save_png(im, path)
    return make


def push(path, wh):
    w, h = wh
    im = Image.new("RGBA", wh, (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.line([(4, h - 5), (w - 5, h - 5)], fill=(0, 0, 0, 255), width=3)
    finger = emoji("\U0001F447", h - 6)
    im.alpha_composite(finger, ((w - finger.width) // 2, h - 6 - finger.height))
    # motion marks either side of the fingertip
    for dx in (-1, 1):
        x = w // 2 + dx * 20
        d.line([(x, h - 16), (x + dx * 6, h - 10)], fill=(60, 60, 60, 255), width=2)
    save_png(im, path)


def play_icon(path, wh):
    w, h = wh
    s = 4
    im = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    d.ellipse([s, s, w * s - s - 1, h * s - s - 1], fill=(110, 110, 110, 255))
    cx, cy, r = w * s / 2 + s, h * s / 2, w * s * 0.26
    d.polygon([(cx - r * 0.75, cy - r), (cx - r * 0.75, cy + r), (cx + r, cy)],
              fill=(255, 255, 255, 255))
    save_png(im.resize(wh, Image.LANCZOS), path)


def small_note(path, wh):
    w, h = wh
    s = 4
    im = Image.new("RGBA", (w * s, h * s), (0, 0, 0, 0))
    d = ImageDraw.Draw(im)
    W, H = w * s, h * s
    head = [0, H * 0.70, W * 0.72, H * 0.97]
    d.ellipse(head, fill=(0, 0, 0, 255))
    d.rectangle([W * 0.56, H * 0.05, W * 0.70, H * 0.84], fill=(0, 0, 0, 255))
    d.polygon([(W * 0.56, H * 0.05), (W * 0.98, H * 0.30), (W * 0.92, H * 0.45),
               (W * 0.70, H * 0.28)], fill=(0, 0, 0, 255))
    save_png(im.resize(wh, Image.LANCZOS), path)


def corner(thick_top, thick_left):
    def make(path, wh):
        w, h = wh
        im = Image.new("RGBA", wh, (0, 0, 0, 0))
        d = ImageDraw.Draw(im)
        black = (0, 0, 0, 255)
        d.rectangle([2, 2, w - 3, h - 3], outline=black, width=1)
        if thick_top:
            d.rectangle([2, 2, w - 3, 5], fill=black)
        else:
            d.rectangle([2, h - 6, w - 3, h - 3], fill=black)
        if thick_left:
            d.rectangle([2, 2, 5, h - 3], fill=black)
        else:
            d.rectangle([w - 6, 2, w - 3, h - 3], fill=black)
        save_png(im, path)
    return make


def _arrow_polygon(length, shaft, head, head_len):
    """Arrow pointing along +x, tail at x = 0, centred on y = 0."""
    return [(0, -shaft / 2), (length - head_len, -shaft / 2), (length - head_len, -head / 2),
            (length, 0), (length - head_len, head / 2), (length - head_len, shaft / 2),
            (0, shaft / 2)]


def arrow(direction_deg, colour=(0, 0, 0), outline=None, fill_frac=0.86):
    """A bold arrow pointing at direction_deg (0 = right, 90 = up) fitted to the size."""
    def make(path, wh):
        w, h = wh
        s = 4
        W, H = w * s, h * s
        ang = math.radians(direction_deg)
        dx, dy = math.cos(ang), -math.sin(ang)
        # the longest arrow through the centre that fits inside the picture
        lim = []
        if abs(dx) > 1e-6:
            lim.append(W / 2 / abs(dx))
        if abs(dy) > 1e-6:
            lim.append(H / 2 / abs(dy))
        length = 2 * min(lim) * fill_frac
        if abs(dx) > 1e-6 and abs(dy) > 1e-6:
            length *= 0.9
        head = min(W, H) * 0.62
        poly = _arrow_polygon(length, head * 0.42, head, head * 0.62)
        cx, cy = W / 2, H / 2
        pts = []
        for x, y in poly:
            x -= length / 2
            pts.append((cx + x * dx - y * dy, cy + x * dy + y * dx))
        im = Image.new("RGBA", (W, H), (0, 0, 0, 0))
        d = ImageDraw.Draw(im)
        if outline:
            d.polygon(pts, fill=colour + (255,), outline=outline + (255,))
            d.line(pts + [pts[0]], fill=outline + (255,), width=s * 2, joint="curve")
        else:
            d.polygon(pts, fill=colour + (255,))
        save_png(im.resize(wh, Image.LANCZOS), path)
    return make


def centre_mark(path, wh):
    w, h = wh
    s = 4
    im, d, W, H = canvas(wh, s)
    black = (0, 0, 0, 255)
    d.rectangle([W * 0.12, H * 0.12, W * 0.88, H * 0.88], outline=black, width=s * 2)
    d.ellipse([W * 0.36, H * 0.36, W * 0.64, H * 0.64], fill=black)
    save_png(im.resize(wh, Image.LANCZOS), path)


MAKERS = {
    "colorPicker.png": colour_picker,
    "marbleTransparentSmall.gif": marble,
    "cp.png": colour_dialog,
    "glasses.png": glasses,
    "bridge2.png": bridge,
    "duck.png": _emoji_picture("\U0001F986"),
    "mouse2.png": _emoji_picture("\U0001F401"),
    "saveFile.png": _emoji_picture("\U0001F4BE"),
    "videoSite.png": _emoji_picture("\U0001F3AC", scale=0.92),
    "iconOpen.gif": _emoji_picture("\U0001F4C2", as_gif=True),
    "push.png": push,
    "playLabel.png": play_icon,
    "smallNote.png": small_note,
    "topLeftPix.png": corner(True, True),
    "topRightPix.png": corner(True, False),
    "bottomLeftPix.png": corner(False, True),
    "bottomRightPix.png": corner(False, False),
    "arrow2.png": arrow(-90, colour=(230, 30, 30), outline=(90, 0, 0)),
    "topleft1.png": arrow(135),
    "arrowUp.png": arrow(90),
    "topright1.png": arrow(45),
    "left.PNG": arrow(180),
    "veryCenter.PNG": centre_mark,
    "right.PNG": arrow(0),
    "downleft1.png": arrow(-135),
    "arrowDown.png": arrow(-90),
    "bottomLeft1.png": arrow(-45),  # its arrow points to the lower right
}


def blank(path, wh):
    # one fully transparent pixel: the stand-in when no picture is chosen
    save_gif([Image.new("RGBA", (1, 1), (0, 0, 0, 0))], path, 100, transparent=True)


MAKERS["blank.gif"] = blank
