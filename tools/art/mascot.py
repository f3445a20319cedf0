"""The virtual instructor beside her board, in three poses of her pointer."""
import math

from PIL import Image

from artlib import SANS_BOLD, canvas, emoji, font, save_png

S = 3  # drawn three times larger, then reduced for smooth edges


def instructor(pointer_deg):
    def make(path, wh):
        w, h = wh
        im, d, W, H = canvas(wh, S)
        # the board on its easel
        bx0, by0, bx1, by1 = 64 * S, 6 * S, 140 * S, 66 * S
        wood = (140, 90, 45, 255)
        d.line([(bx0 + 12 * S, by1), (bx0 + 4 * S, 88 * S)], fill=wood, width=3 * S)
        d.line([(bx1 - 12 * S, by1), (bx1 - 4 * S, 88 * S)], fill=wood, width=3 * S)
        d.rectangle([bx0, by0, bx1, by1], fill=wood)
        d.rectangle([bx0 + 3 * S, by0 + 3 * S, bx1 - 3 * S, by1 - 3 * S], fill=(30, 90, 60, 255))
        chalk = (240, 240, 230, 255)
        f = font(SANS_BOLD, 17 * S)
        d.text(((bx0 + bx1) / 2, by0 + 19 * S), "A b C", font=f, fill=chalk, anchor="mm")
        d.line([(bx0 + 12 * S, by0 + 36 * S), (bx1 - 12 * S, by0 + 36 * S)], fill=chalk, width=S)
        d.text(((bx0 + bx1) / 2, by0 + 47 * S), "a s d f", font=font(SANS_BOLD, 10 * S),
               fill=chalk, anchor="mm")
        d.rectangle([bx0 + 2 * S, by1 - 2 * S, bx1 - 2 * S, by1 + 1 * S], fill=(110, 70, 35, 255))
        # the instructor
        dress = (120, 60, 160, 255)
        skin = (250, 200, 150, 255)
        cx = 32 * S
        d.line([(cx - 6 * S, 74 * S), (cx - 7 * S, 88 * S)], fill=(60, 40, 30, 255), width=3 * S)
        d.line([(cx + 6 * S, 74 * S), (cx + 7 * S, 88 * S)], fill=(60, 40, 30, 255), width=3 * S)
        d.polygon([(cx - 9 * S, 34 * S), (cx + 9 * S, 34 * S), (cx + 18 * S, 78 * S),
                   (cx - 18 * S, 78 * S)], fill=dress)
        # left arm rests on the hip
        d.line([(cx - 9 * S, 38 * S), (cx - 16 * S, 52 * S), (cx - 8 * S, 60 * S)], fill=dress,
               width=5 * S, joint="curve")
        d.ellipse([cx - 11 * S, 57 * S, cx - 5 * S, 63 * S], fill=skin)
        # right arm and the pointer towards the board
        sx, sy = cx + 8 * S, 38 * S
        a = math.radians(pointer_deg)
        ex, ey = sx + 16 * S * math.cos(a), sy - 16 * S * math.sin(a)
        d.line([(sx, sy), (ex, ey)], fill=dress, width=5 * S)
        d.ellipse([ex - 3 * S, ey - 3 * S, ex + 3 * S, ey + 3 * S], fill=skin)
        tx, ty = ex + 34 * S * math.cos(a), ey - 34 * S * math.sin(a)
        d.line([(ex, ey), (tx, ty)], fill=(90, 55, 25, 255), width=2 * S)
        d.ellipse([tx - 2 * S, ty - 2 * S, tx + 2 * S, ty + 2 * S], fill=(250, 250, 250, 255))
        head = emoji("\U0001F469", 30 * S)
        im.alpha_composite(head, (int(cx - head.width / 2), int(33 * S - head.height + 4 * S)))
        save_png(im.resize(wh, Image.LANCZOS), path)
    return make


MAKERS = {
    "chdown.png": instructor(-28),
    "chmiddle.png": instructor(0),
    "chup.png": instructor(28),
}
