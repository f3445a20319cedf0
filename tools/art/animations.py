"""Looping animations: the end-of-key effects and the key-picture presets.

Each animation is a function of the loop phase t in [0, 1); every motion is
periodic in t, so the last frame leads smoothly back into the first.
"""
import math

import numpy as np
from PIL import Image, ImageDraw, ImageFilter

from artlib import canvas, emoji, paste_center, save_gif, transformed

TAU = 2 * math.pi


def _anim(draw, frames, delay_ms, transparent=True, scale_to=None):
    def make(path, wh):
        w, h = scale_to or wh
        ims = []
        for i in range(frames):
            im = draw(i / frames, (w, h))
            if im.size != tuple(wh):
                im = im.resize(wh, Image.LANCZOS)
            ims.append(im)
        save_gif(ims, path, delay_ms, transparent=transparent)
    return make


def _blank(wh):
    return Image.new("RGBA", wh, (0, 0, 0, 0))


# ------------------------------------------------------------- end of key
def butterfly(t, wh):
    w, h = wh
    im = _blank(wh)
    x = w / 2 + w * 0.26 * math.sin(TAU * t)
    y = h / 2 + h * 0.16 * math.sin(2 * TAU * t)
    # heading follows the path; the wings beat four times per loop
    vx = math.cos(TAU * t)
    flap = 0.30 + 0.70 * abs(math.cos(4 * TAU * t))
    sprite = emoji("\U0001F98B", int(h * 0.55))
    sprite = sprite.resize((max(2, int(sprite.width * flap)), sprite.height), Image.LANCZOS)
    sprite = transformed(sprite, angle=-12 * vx, flip=vx < 0)
    paste_center(im, sprite, x, y)
    return im


def angry(t, wh):
    w, h = wh
    im = _blank(wh)
    face = emoji("\U0001F620", int(h * 0.78))
    # face reddens and swells with the anger, and shakes
    heat = 0.5 - 0.5 * math.cos(TAU * t)
    a = np.array(face).astype(np.float32)
    a[..., 1] *= 1 - 0.55 * heat
    a[..., 2] *= 1 - 0.55 * heat
    face = Image.fromarray(a.clip(0, 255).astype(np.uint8), "RGBA")
    face = transformed(face, scale=1 + 0.08 * heat)
    dx = 3 * math.sin(6 * TAU * t) * heat
    paste_center(im, face, w / 2 + dx, h / 2)
    # the anger mark pops on alternate sides
    for k, side in enumerate((1, -1)):
        p = (2 * t + 0.5 * k) % 1.0
        s = math.sin(math.pi * p)
        if s > 0.15:
            mark = emoji("\U0001F4A2", max(4, int(h * 0.34 * s)))
            paste_center(im, mark, w / 2 + side * w * 0.33, h * 0.25)
    return im


def birds(t, wh):
    w, h = wh
    im = _blank(wh)
    size = int(h * 0.48)
    n = 3
    # notes drift up behind the dancers
    for k in range(2):
        p = (t + k * 0.5) % 1.0
        note = emoji("\U0001F3B5", int(h * 0.26))
        note.putalpha(note.getchannel("A").point(lambda v, a=math.sin(math.pi * p): int(v * a)))
        paste_center(im, note, w * (0.3 + 0.4 * k) + 4 * math.sin(TAU * p), h * (0.7 - 0.6 * p))
    for k in range(n):
        phase = t * 2 + k / n
        hop = abs(math.sin(math.pi * phase))
        x = w * (k + 0.5) / n
        y = h * 0.72 - hop * h * 0.28
        facing = math.sin(TAU * (t + k / n)) > 0
        bird = transformed(emoji("\U0001F426", size), angle=14 * math.sin(TAU * phase),
                           flip=facing)
        paste_center(im, bird, x, y)
    return im


def _fireball_frame(t, wh, seed):
    w, h = wh
    rnd = np.random.default_rng(seed)
    yy, xx = np.mgrid[0:h, 0:w]
    cx, cy = w / 2, h / 2
    dx, dy = xx - cx, yy - cy
    r = np.sqrt(dx * dx + dy * dy)
    th = np.arctan2(dy, dx)
    rmax = min(w, h) * 0.48
    # ragged edge: a few sinusoids round the ball
    edge = np.ones_like(th)
    for k, amp in ((5, 0.10), (9, 0.07), (14, 0.05)):
        edge += amp * np.sin(k * th + rnd.uniform(0, TAU) + 3 * t)
    grow = min(1.0, t / 0.45) ** 0.6
    radius = rmax * (0.15 + 0.85 * grow) * edge
    u = r / np.maximum(radius, 1e-3)
    cool = max(0.0, (t - 0.35) / 0.65)  # 0 while burning, 1 when gone
    # colour ramp: white core, yellow, orange, red rim, turning to smoke
    ramp = np.array([[255, 255, 230], [255, 235, 90], [255, 150, 20], [220, 50, 10],
                     [120, 20, 10]], np.float32)
    pos = np.clip(u + cool * 1.2, 0, 1) * (len(ramp) - 1)
    i0 = np.floor(pos).astype(int).clip(0, len(ramp) - 2)
    f = (pos - i0)[..., None]
    rgb = ramp[i0] * (1 - f) + ramp[i0 + 1] * f
    smoke = np.array([110, 108, 105], np.float32)
    rgb = rgb * (1 - cool) + smoke * cool * (0.7 + 0.3 * (1 - u[..., None].clip(0, 1)))
    inside = u <= 1.0
    # the ball thins out as it cools: a stable dither of holes
    blobs = Image.fromarray((rnd.random((h // 6 + 2, w // 6 + 2)) * 255).astype(np.uint8), "L")
    blobs = np.array(blobs.resize((w, h), Image.BICUBIC)) / 255.0
    holes = blobs < cool ** 0.8 * 1.1
    alpha = np.where(inside & ~holes, 255, 0).astype(np.uint8)
    im = Image.fromarray(np.dstack([rgb.clip(0, 255).astype(np.uint8), alpha]), "RGBA")
    # sparks fly out
    d = ImageDraw.Draw(im)
    for k in range(14):
        ang = TAU * k / 14 + rnd.uniform(-0.2, 0.2)
        dist = rmax * (0.3 + 1.4 * t) * rnd.uniform(0.8, 1.1)
        if t < 0.8 and dist < rmax * 1.05:
            sx, sy = cx + dist * math.cos(ang), cy + dist * math.sin(ang)
            d.ellipse([sx - 2, sy - 2, sx + 2, sy + 2], fill=(255, 220, 80, 255))
    return im


def fireball(seed, start=0.0):
    """The explosion; `start` shifts the loop so the first frame shows that phase."""
    return lambda t, wh: _fireball_frame((t + start) % 1.0, wh, seed)


# ------------------------------------------------------------- key presets
def swirl(t, wh):
    w, h = wh
    S = 2
    yy, xx = np.mgrid[0:h * S, 0:w * S]
    x = (xx + 0.5) / (w * S) * 2 - 1
    y = (yy + 0.5) / (h * S) * 2 - 1
    r = np.sqrt(x * x + y * y)
    th = np.arctan2(y, x)
    arms = 3
    v = (arms * th / TAU + 1.6 * r - t) % 1.0
    hue = v
    # HSV with s = 1 and a bright/dark band along each arm
    val = 0.55 + 0.45 * np.cos(TAU * arms * (th / TAU + r * 0.9 - t / arms)) ** 2
    i = np.floor(hue * 6).astype(int) % 6
    f = hue * 6 - np.floor(hue * 6)
    q, tt, one, zero = 1 - f, f, np.ones_like(f), np.zeros_like(f)
    table = [(one, tt, zero), (q, one, zero), (zero, one, tt), (zero, q, one),
             (tt, zero, one), (one, zero, q)]
    rgb = np.zeros(r.shape + (3,))
    for k, (a, b, c) in enumerate(table):
        sel = i == k
        rgb[sel] = np.stack([a[sel], b[sel], c[sel]], -1)
    rgb *= val[..., None]
    rgb = rgb * (1 - 0.5 * (r < 0.12)[..., None]) + (r < 0.12)[..., None] * 0.5
    alpha = np.clip((0.96 - r) * w * S / 2, 0, 1)
    arr = np.dstack([(rgb * 255).clip(0, 255), alpha * 255]).astype(np.uint8)
    return Image.fromarray(arr, "RGBA").resize(wh, Image.LANCZOS)


def _stepping(sprite, swing):
    """The sprite with its legs (lower front part, not the tail) sheared."""
    w, h = sprite.size
    cut = int(h * 0.62)
    back = int(w * 0.30)  # the tail hangs behind this line
    legs = sprite.crop((back, cut, w, h))
    lw, lh = legs.size
    # shear about the top of the legs: the paws move, the hips stay
    legs = legs.transform((lw, lh), Image.AFFINE, (1, -swing / max(1, lh), 0, 0, 1, 0),
                          resample=Image.BICUBIC)
    out = sprite.copy()
    out.paste((0, 0, 0, 0), (back, cut, w, h))
    out.alpha_composite(legs, (back, cut))
    return out


def kitty(t, wh):
    w, h = wh
    im = _blank(wh)
    cat = emoji("\U0001F408", int(h * 0.86))
    cat = cat.transpose(Image.FLIP_LEFT_RIGHT)  # walks to the right
    steps = 6
    bob = abs(math.sin(math.pi * steps * t)) * h * 0.06
    sprite = _stepping(cat, 3 * math.sin(TAU * steps * t))
    sprite = transformed(sprite, angle=3 * math.sin(TAU * steps * t))
    x = t * w
    for shift in (-w, 0, w):  # wraps round: leaves right, enters left
        paste_center(im, sprite, x + shift, h - sprite.height / 2 - 1 - bob)
    return im


def pulsing_light(t, wh):
    w, h = wh
    S = 3
    im, d, W, H = canvas(wh, S)
    p = 0.5 - 0.5 * math.cos(TAU * t)  # 0 dim .. 1 bright
    cx, cy = W / 2, H / 2
    # rays, growing with the pulse and slowly turning
    rays = 12
    for k in range(rays):
        a = TAU * k / rays + TAU * t / rays
        ln = W * (0.30 + 0.18 * p) * (1.0 if k % 2 == 0 else 0.75)
        wdt = 0.09
        pts = [(cx + ln * math.cos(a), cy + ln * math.sin(a)),
               (cx + W * 0.12 * math.cos(a + wdt * 3), cy + W * 0.12 * math.sin(a + wdt * 3)),
               (cx + W * 0.12 * math.cos(a - wdt * 3), cy + W * 0.12 * math.sin(a - wdt * 3))]
        d.polygon(pts, fill=(255, int(170 + 60 * p), 40, 255))
    # core: rings from orange to white
    core = W * (0.16 + 0.08 * p)
    ring_cols = [(255, 140, 0), (255, 200, 40), (255, 240, 140), (255, 255, 235)]
    for k, col in enumerate(ring_cols):
        rr = core * (1 - k / len(ring_cols))
        d.ellipse([cx - rr, cy - rr, cx + rr, cy + rr], fill=col + (255,))
    return im.resize(wh, Image.LANCZOS)


def _flakes(count, seed, sizes):
    rnd = np.random.default_rng(seed)
    return [dict(x=(k + rnd.uniform(0.2, 0.8)) / count, y=rnd.uniform(0, 1), speed=int(rnd.choice([1, 1, 2])),
                 size=int(rnd.choice(sizes)), sway=rnd.uniform(0, TAU),
                 spin=int(rnd.choice([-1, 1]))) for k in range(count)]


def snow(count, seed):
    def draw(t, wh):
        w, h = wh
        im = _blank(wh)
        for f in _flakes(count, seed, [max(7, h // 6), max(9, h // 4), max(8, h // 5)]):
            size = f["size"]
            margin = size
            span = h + 2 * margin
            y = (f["y"] + t * f["speed"]) % 1.0 * span - margin
            x = f["x"] * w + 3 * math.sin(TAU * t + f["sway"])
            flake = transformed(emoji("\u2744", size), angle=60 * t * f["spin"])
            paste_center(im, flake, x, y)
        return im
    return draw


def rain(t, wh):
    w, h = wh
    S = 2
    im, d, W, H = canvas(wh, S)
    cloud = emoji("\u2601", int(W * 0.66))
    a = np.array(cloud).astype(np.float32)
    a[..., :3] *= 0.75  # a grey rain cloud
    cloud = Image.fromarray(a.clip(0, 255).astype(np.uint8), "RGBA")
    rnd = np.random.default_rng(5)
    top = cloud.height * 0.7
    drops = 14
    for k in range(drops):
        x0 = W * (0.22 + 0.6 * (k + rnd.uniform(0.2, 0.8)) / drops)
        y0 = rnd.uniform(0, 1)
        span = H - top + 8 * S
        y = top + ((y0 + t * 2) % 1.0) * span - 4 * S
        ln = 6 * S
        d.line([(x0 - 0.2 * (y - top), y), (x0 - 0.2 * (y - top) - 1.5 * S, y + ln)],
               fill=(40, 110, 230, 255), width=S + 1)
    paste_center(im, cloud, W / 2, cloud.height / 2 + 1)
    return im.resize(wh, Image.LANCZOS)


def sheep(t, wh):
    w, h = wh
    im = _blank(wh)
    d = ImageDraw.Draw(im)
    body = emoji("\U0001F411", int(w * 0.94))
    ground = h - 3
    jump = 4 * t * (1 - t)  # parabola, on the ground at t = 0
    lift = jump * (h - body.height - 6)
    # squashed on landing, stretched in flight
    sq = max(0.0, 1 - t / 0.12) + max(0.0, (t - 0.88) / 0.12)
    sx, sy = 1 + 0.12 * sq - 0.05 * jump, 1 - 0.16 * sq + 0.06 * jump
    sprite = body.resize((max(2, int(body.width * sx)), max(2, int(body.height * sy))),
                         Image.LANCZOS)
    shadow = (1 - 0.6 * jump) * w * 0.4
    d.ellipse([w / 2 - shadow, ground - 2, w / 2 + shadow, ground + 2], fill=(60, 60, 60, 255))
    paste_center(im, sprite, w / 2, ground - lift - sprite.height / 2)
    return im


def snowfall(t, wh):
    w, h = wh
    y = np.linspace(0, 1, h)[:, None, None]
    sky = np.array([10, 20, 60]) * (1 - y) + np.array([40, 70, 130]) * y
    im = Image.fromarray(np.repeat(sky, w, axis=1).astype(np.uint8), "RGB").convert("RGBA")
    d = ImageDraw.Draw(im)
    # snowy ground and a little fir tree
    d.ellipse([-30, h - 22, w * 0.7, h + 30], fill=(235, 240, 255, 255))
    d.ellipse([w * 0.35, h - 16, w + 40, h + 30], fill=(220, 228, 250, 255))
    tree = emoji("\U0001F332", int(h * 0.34))
    im.alpha_composite(tree, (int(w * 0.62), int(h - 14 - tree.height)))
    rnd = np.random.default_rng(11)
    for layer, (count, radius, speed) in enumerate(((30, 1.2, 1), (22, 2.0, 2), (10, 3.0, 3))):
        for _ in range(count):
            x0, y0, ph = rnd.uniform(0, w), rnd.uniform(0, 1), rnd.uniform(0, TAU)
            yy = ((y0 + t * speed) % 1.0) * (h + 10) - 5
            xx = x0 + (2 + layer) * math.sin(TAU * t + ph)
            v = 200 + 18 * layer
            d.ellipse([xx - radius, yy - radius, xx + radius, yy + radius],
                      fill=(v, v, 255, 255))
    return im


MAKERS = {
    "butterfly1.gif": _anim(butterfly, 16, 70),
    "angryEmotion2.gif": _anim(angry, 12, 80),
    "birdsdance2.gif": _anim(birds, 16, 80),
    "explodeAll2.gif": _anim(fireball(3), 16, 60),
    # the form shows this one's first frame as a still: start at the full ball
    "explodeAll.gif": _anim(fireball(4, start=0.375), 16, 60),
    "swirl1.gif": _anim(swirl, 12, 80),
    "swirl1Small.gif": _anim(swirl, 12, 80),
    "kittyWalk.gif": _anim(kitty, 24, 80),
    "pulsingLightSmall.gif": _anim(pulsing_light, 12, 80),
    "snowSmall.gif": _anim(snow(9, 21), 16, 90),
    "snow.gif": _anim(snow(6, 22), 16, 90),
    "rain.gif": _anim(rain, 12, 70),
    "bouncingSheepSmall.gif": _anim(sheep, 12, 70),
    "snowfall.gif": _anim(snowfall, 16, 90, transparent=False),
}
