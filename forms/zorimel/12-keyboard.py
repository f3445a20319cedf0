# The on-screen keyboard: 47 character keys and 7 special keys in five rows.
#
# No key is a button. Every key is a stack of labels with the key's rectangle:
# a face (bgK) that carries the key's colour, a picture overlay (imgK), the
# captions, a shield (shieldK, character keys only) that receives the mouse,
# and a blank cover (displayNoneK); a larger pulse label (pulsateK), roughly
# centred on the key, plays its explosion animation.
#
# Key numbers: 1-26 the letters a-z, 27-39 the number row from the grave
# accent to the equals sign, 40-47 [ ] \ ; ' , . /, and 48-54 the special keys
# Backspace, Tab, Caps Lock, Enter, left Shift, right Shift and space bar.
#
# The explosion handlers put the picture overlays back to exactly these
# rectangles, so they are fixed values, not derived at run time.

import json

KEY_H = 54
KEY_W = 54
GAP = 8                 # between neighbouring keys of a row (pitch 62)
ROW_LEFT = 148          # rows 1 to 4 begin here and end at 1058

# The 94 characters in index order; caption N (rN_2) shows character N - 1.
CHARS = ("abcdefghijklmnopqrstuvwxyz"
         "ABCDEFGHIJKLMNOPQRSTUVWXYZ"
         "`1234567890-="
         "~!@#$%^&*()_+"
         "[]\\;',./"
         "{}|:\"<>?")

SPECIAL_NAMES = {48: "BackSpace", 49: "Tab", 50: "CapsLock", 51: "Enter",
                 52: "ShiftLeft", 53: "ShiftRight", 54: "Spacebar"}

# Rows from the top: y, x of the first key, and the keys from left to right
# as key number (width when it is not 54).
ROWS = [
    (394, ROW_LEFT, list(range(27, 40)) + [(48, 104)]),
    (454, ROW_LEFT, [(49, 86), 17, 23, 5, 18, 20, 25, 21, 9, 15, 16, 40, 41, (42, 72)]),
    (514, ROW_LEFT, [(50, 118), 1, 19, 4, 6, 7, 8, 10, 11, 12, 43, 44, (51, 102)]),
    (574, ROW_LEFT, [(52, 148), 26, 24, 3, 22, 2, 14, 13, 45, 46, 47, (53, 134)]),
    (634, 474, [(54, 228)]),
]

# Pulse labels are 96 x 96; their top edge depends on the row, their left
# edge is given per key (centre within 7 pixels of the key's centre).
PULSE_SIZE = 96
PULSE_Y = [373, 432, 491, 553, 608]
PULSE_X = [
    248, 532, 408, 376, 344, 436, 498, 560, 654, 622,     # keys 1-10
    684, 746, 656, 594, 716, 778, 220, 406, 312, 468,     # keys 11-20
    590, 470, 282, 346, 528, 286, 130, 188, 252, 316,     # keys 21-30
    376, 438, 502, 560, 630, 686, 750, 812, 870, 838,     # keys 31-40
    900, 976, 808, 870, 718, 780, 840, 956, 144, 160,     # keys 41-50
    956, 172, 940, 542,                                   # keys 51-54
]

# Widgets whose rectangle differs from their key's.
RAISED_TWO = {"r66_2", "shield27"}        # 2 pixels above key 27
WIDER = {"displayNone42": 74}             # 2 pixels wider than key 42

# The home-row marks on the keys of f (6) and j (10).
HOME_MARKS = [("underScoreLeft", 6, "Qt::AlignRight|Qt::AlignBottom", '"_  "'),
              ("underScoreRight", 10, "Qt::AlignLeft|Qt::AlignBottom", '"  _"')]

SPECIAL_CAPTIONS = {48: "Backspace", 49: "Tab", 50: "Caps Lock", 51: "Enter",
                    52: "Shift", 53: "Shift", 54: "Spacebar"}

# Stacking among the children of centralWidget (1 = bottom). The pulse labels
# and the blank covers take consecutive positions in these orders of keys.
PULSE_FIRST, PULSE_ORDER = 376, [
    35, 9, 24, 11, 41, 26, 8, 33, 25, 51, 13, 12, 6, 27, 53, 37, 42, 15, 4,
    43, 49, 50, 14, 36, 29, 5, 40, 34, 32, 39, 38, 30, 16, 46, 10, 17, 31, 22,
    21, 3, 7, 48, 45, 44, 47, 52, 20, 2, 19, 28, 54, 23, 18]
COVER_FIRST, COVER_ORDER = 696, [
    36, 42, 10, 21, 52, 3, 54, 19, 39, 15, 27, 16, 13, 43, 29, 22, 45, 20, 23,
    49, 7, 11, 48, 17, 47, 2, 46, 14, 44, 53, 34, 12, 32, 8, 37, 1, 31, 35, 18,
    41, 51, 6, 24, 9, 4, 25, 26, 30, 50, 28, 33, 38, 40, 5]


def unshifted(k):
    """Caption number of the unshifted character of character key k."""
    return k if k <= 26 else k + 26 if k <= 39 else k + 39


def shifted(k):
    """Caption number of the shifted character of character key k."""
    return k + 26 if k <= 26 else k + 39 if k <= 39 else k + 47


def key_rects():
    """Key number -> (x, y, w, h) and key number -> row index (0..4)."""
    rects, row_of = {}, {}
    for row, (y, x, keys) in enumerate(ROWS):
        for entry in keys:
            k, w = entry if isinstance(entry, tuple) else (entry, KEY_W)
            rects[k] = (x, y, w, KEY_H)
            row_of[k] = row
            x += w + GAP
    assert sorted(rects) == list(range(1, 55))
    return rects, row_of


def row_entries(row):
    """All keys of a row, left to right, as key numbers."""
    return [e[0] if isinstance(e, tuple) else e for e in ROWS[row][2]]


def row_keys(row):
    """Character keys of a row, left to right."""
    return [k for k in row_entries(row) if k <= 47]


def suffix(k):
    """What the face and overlay names carry after bg/img."""
    return SPECIAL_NAMES.get(k, str(k))


def caption_text(n):
    """Text of caption rN_2: the character plus one blank towards the corner
    the caption is aligned to (unshifted: bottom right; shifted: top left)."""
    c = CHARS[n - 1]
    if n == 53:              # grave accent: one blank on each side
        return " ` "
    if n == 81:              # backslash: two blanks after it
        return "\\  "
    return " " + c if is_shifted_caption(n) else c + " "


def is_shifted_caption(n):
    return 27 <= n <= 52 or 66 <= n <= 78 or 87 <= n <= 94


def stacking():
    """Object name -> stacking position for every widget of the keyboard."""
    reading = [k for row in range(4) for k in row_entries(row)]
    caption = lambda k: (f"r{unshifted(k)}_2" if k <= 47
                         else f"label{SPECIAL_NAMES[k]}")
    seq = ([f"pulsate{k}" for k in PULSE_ORDER]
           + ["imgBack", "pulsate1", "imgSpacebar"]
           + [f"bg{suffix(k)}" for k in reading if k != 27]
           + [f"img{suffix(k)}" for k in reading if k != 28]
           + [caption(k) for k in row_keys(2)] + ["labelCapsLock", "labelShiftLeft"]
           + [caption(k) for k in row_keys(3)] + ["labelShiftRight", "labelEnter", "labelTab"]
           + [caption(k) for k in row_keys(1)] + [caption(k) for k in row_keys(0)]
           + ["labelBackSpace"]
           + [f"r{shifted(k)}_2" for row in (3, 2, 1, 0) for k in row_keys(row)
              if k != 28])
    stack = {name: PULSE_FIRST + i for i, name in enumerate(seq)}
    assert stack["labelBackSpace"] == 588 and max(stack.values()) == 634
    # 635 is the extra layer on key 26 of the window's loose widgets.
    seq = ([f"shield{k}" for k in row_keys(3) if k != 26]
           + ["shield1", "shield19", "shield4", "underScoreLeft", "shield7",
              "shield8", "underScoreRight", "shield11", "shield12", "shield43",
              "shield44"]
           + [f"shield{k}" for k in row_keys(1)]
           + ["shield27"] + [f"shield{k}" for k in range(29, 40)]
           + ["r67_2", "img28", "shield28", "shield10", "shield6",
              "rainbowEnglish", "shield26"])
    stack.update({name: 636 + i for i, name in enumerate(seq)})
    assert stack["shield26"] == 687
    stack.update({f"displayNone{k}": COVER_FIRST + i for i, k in enumerate(COVER_ORDER)})
    stack.update({"bgSpacebar": 2, "labelSpacebar": 3, "bg27": 4})
    # 54 faces, overlays, covers, pulse labels; 94 caps, 7 special captions,
    # 47 shields, 2 home-row marks, imgBack and rainbowEnglish.
    assert len(stack) == len(set(stack.values())) == 368
    return stack


def widgets(W):
    assert len(PULSE_X) == 54 and len(CHARS) == 94
    rects, row_of = key_rects()
    stack = stacking()

    def label(name, rect, alignment, font='family="Calibri"', **extra):
        if name in RAISED_TWO:
            rect = (rect[0], rect[1] - 2, rect[2], rect[3])
        if name in WIDER:
            rect = (rect[0], rect[1], WIDER[name], rect[3])
        props = {"font": font, "mouseTracking": "true"}
        if "styleSheet" in extra:
            props["styleSheet"] = extra.pop("styleSheet")
        props.update(frameShape="QFrame::Box", alignment=alignment,
                     margin="0", indent="-1")
        props.update(extra)
        W("QLabel", name, "centralWidget", rect, stack=stack[name], **props)

    center = "Qt::AlignCenter"
    keys = range(1, 55)
    for k in keys:
        label(f"bg{suffix(k)}", rects[k], center, text='""')
    for k in keys:
        label(f"img{suffix(k)}", rects[k], center, text='""')
    for k in range(1, 48):
        for n, align in ((unshifted(k), "Qt::AlignRight|Qt::AlignBottom"),
                         (shifted(k), "Qt::AlignLeft|Qt::AlignTop")):
            size = 14 if n == 21 else 16
            label(f"r{n}_2", rects[k], align,
                  font=f'family="Calibri" size={size} bold=false italic=false weight=50',
                  text=json.dumps(caption_text(n)))
    for k in range(48, 55):
        label(f"label{SPECIAL_NAMES[k]}", rects[k], center,
              text=json.dumps(SPECIAL_CAPTIONS[k]))
    for name, k, align, text in HOME_MARKS:
        label(name, rects[k], align, text=text)
    for k in range(1, 48):
        label(f"shield{k}", rects[k], "Qt::AlignLeft|Qt::AlignTop", text='""')
    for k in keys:
        label(f"displayNone{k}", rects[k], center,
              styleSheet="background-color: rgb(0, 0, 0);")
    for k in keys:
        pulse = (PULSE_X[k - 1], PULSE_Y[row_of[k]], PULSE_SIZE, PULSE_SIZE)
        label(f"pulsate{k}", pulse, center,
              styleSheet="background-color: transparent;")

    # Two widgets far outside the window: a never-shown picture label that a
    # colour dialog's cancel handler restyles, and one more paint target.
    W("QLabel", "imgBack", "centralWidget", (1196, 2990, 928, 298), stack=stack["imgBack"],
      enabled="false",
      font='family="Calibri"',
      mouseTracking="true",
      acceptDrops="true",
      autoFillBackground="false",
      styleSheet="background-repeat: repeat;background-color: rgb(255, 85, 0);",
      frameShape="QFrame::Box",
      text='""',
      scaledContents="true",
      alignment="Qt::AlignCenter",
      wordWrap="true")
    W("QRadioButton", "rainbowEnglish", "centralWidget", (4296, 294, 57, 17),
      stack=stack["rainbowEnglish"],
      focusPolicy="Qt::NoFocus",
      text='"English"',
      checked="false")
