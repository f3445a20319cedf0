"""The shadows panel `frameShadows` and the two options-menu arrows parked over it.

The panel gives drop shadows to eight groups of elements. Each group has one
shadow setting: a check box, a colour swatch, a vertical distance slider with a
scale "5" over "1", and a corner pad of four exclusive radio buttons with four
corner pictures. The settings are one table below; each group frame lists the
order in which its two settings' controls are created. Two tricks boxes give
the Odd and Even key faces their alternate offsets.

The panel waits right of the visible area until the options menu opens it.
"""

from _sheets import PIX
from _shadowparts import A, B, C, CHECK, D, E1, E2, F, G, H, I, J, K
from _shadowparts import corner_pad, distance_slider

ARROW = 'font: 58pt "Wingdings 3";color: blue;'


# One row per shadow setting of this panel:
#   check box (geometry, set unchecked explicitly?), swatch (x, sheet),
#   distance slider (x, own sheet), scale labels (x, width, y of the "5"),
#   corner pad (x, name suffix).
SETTINGS = {
    "abcTextUpper": dict(
        check=("textShadowZorimelAbc", (8, 8, 62, 32), False),
        swatch=("textShadowZorimelAbcDisplay", 66, E1),
        slider=("sliderTextShadowZorAbc", 110, None),
        scale=("label_211", "label_212", 100, 6, 6),
        pad=("frame_12", 8, "ZorAbc")),
    "abcTextLower": dict(
        check=("textShadowZorimelLowAbc", (160, 8, 62, 32), False),
        swatch=("textShadowZorimelLowAbcDisplay", 220, E1),
        slider=("sliderTextShadowZorLowAbc", 258, None),
        scale=("label_216", "label_215", 252, 8, 6),
        pad=("frame_15", 160, "ZorLowAbc")),
    "abcBgUpper": dict(
        check=("textShadowZorimelAbcBg", (8, 12, 62, 19), False),
        swatch=("textShadowZorimelAbcBgDisplay", 66, E2),
        slider=("sliderTextShadowAbcBg", 110, ""),
        scale=("label_205", "label_206", 102, 8, 6),
        pad=("frame_10hkfjftjf", 8, "Abc")),
    "abcBgLower": dict(
        check=("textShadowZorimelLowAbcBg", (160, 12, 48, 32), False),
        swatch=("textShadowZorimelLowAbcBgDisplay", 220, E1),
        slider=("sliderTextShadowLowAbcBg", 258, ""),
        scale=("label_239", "label_240", 252, 8, 6),
        pad=("frame_23", 160, "LowAbc")),
    "keyTextUpper": dict(
        check=("textShadowZorimel", (8, 12, 62, 32), False),
        swatch=("textShadowZorimelDisplay", 72, E1),
        slider=("sliderTextShadowZorKey", 108, None),
        scale=("label_209", "label_210", 100, (10, 8), 6),
        pad=("frame_11", 8, "ZorKey")),
    "keyTextLower": dict(
        check=("textShadowZorimelLow", (154, 12, 62, 32), False),
        swatch=("textShadowZorimelLowDisplay", 216, E1),
        slider=("sliderTextShadowZorLowKey", 254, None),
        scale=("label_213", "label_214", 246, 8, 6),
        pad=("frame_14", 154, "ZorLowKey")),
    "keyFaceOdd": dict(
        check=("shadowKeys", (8, 12, 44, 19), True),
        swatch=("textShadowEnglishBgDisplay", 68, E2),
        slider=("sliderTextShadowKeyboardBg", 108, None),
        scale=("label_204", "label_203", 98, 8, 6),
        pad=("frame_9", 8, "")),
    "keyFaceEven": dict(
        check=("shadowKeys_2", (154, 12, 48, 19), True),
        swatch=("textShadowEnglishBgDisplay_2", 216, E2),
        slider=("sliderTextShadowKeyboardBg_2", 254, None),
        scale=("label_274", "label_273", 246, 8, 7),
        pad=("frame_31", 154, "_2")),
}


def setting_part(W, parent, key, part):
    """Creates one control of a shadow setting inside its group frame."""
    s = SETTINGS[key]
    if part == "check":
        name, geom, explicit = s["check"]
        extra = {"checked": "false"} if explicit else {}
        W("QCheckBox", name, parent, geom, focusPolicy="Qt::NoFocus", styleSheet=CHECK, **extra)
    elif part == "swatch":
        name, x, sheet = s["swatch"]
        W("QLabel", name, parent, (x, 8, 26, 26), styleSheet=sheet)
    elif part == "slider":
        name, x, sheet = s["slider"]
        distance_slider(W, name, parent, x, sheet=sheet)
    elif part in ("five", "one"):
        top, bottom, x, width, top_y = s["scale"]
        if isinstance(width, tuple):            # the two labels differ in width
            width = width[0] if part == "five" else width[1]
        if part == "five":
            W("QLabel", top, parent, (x, top_y, width, 16), styleSheet=B)
        else:
            W("QLabel", bottom, parent, (x, 84, width, 16), styleSheet=B)
    elif part == "pad":
        name, x, suffix = s["pad"]
        corner_pad(W, name, parent, x, 44, suffix)
    else:
        raise ValueError(part)


# The four group frames: geometry, own sheet, stack in the panel, and the
# creation order of their twelve children as (setting, control).
GROUPS_KEYBOARD = (
    ("frame_29", (786, 20, 291, 106), K, 7, (
        ("keyTextUpper", "swatch"), ("keyTextLower", "one"), ("keyTextUpper", "check"),
        ("keyTextLower", "pad"), ("keyTextUpper", "pad"), ("keyTextUpper", "slider"),
        ("keyTextUpper", "one"), ("keyTextLower", "swatch"), ("keyTextLower", "check"),
        ("keyTextLower", "five"), ("keyTextLower", "slider"), ("keyTextUpper", "five"))),
    ("frame_30", (786, 153, 292, 106), "", 8, (
        ("keyFaceOdd", "pad"), ("keyFaceOdd", "slider"), ("keyFaceOdd", "one"),
        ("keyFaceOdd", "check"), ("keyFaceOdd", "swatch"), ("keyFaceOdd", "five"),
        ("keyFaceEven", "slider"), ("keyFaceEven", "one"), ("keyFaceEven", "pad"),
        ("keyFaceEven", "check"), ("keyFaceEven", "swatch"), ("keyFaceEven", "five"))),
)
GROUPS_ABC = (
    ("frame_33", (3, 20, 292, 106), None, 11, (
        ("abcTextLower", "pad"), ("abcTextLower", "five"), ("abcTextUpper", "swatch"),
        ("abcTextLower", "slider"), ("abcTextLower", "check"), ("abcTextUpper", "five"),
        ("abcTextUpper", "one"), ("abcTextUpper", "check"), ("abcTextUpper", "slider"),
        ("abcTextLower", "one"), ("abcTextLower", "swatch"), ("abcTextUpper", "pad"))),
    ("frame_35", (3, 154, 292, 106), None, 12, (
        ("abcBgLower", "one"), ("abcBgLower", "swatch"), ("abcBgUpper", "check"),
        ("abcBgLower", "five"), ("abcBgLower", "slider"), ("abcBgUpper", "pad"),
        ("abcBgLower", "check"), ("abcBgUpper", "slider"), ("abcBgUpper", "swatch"),
        ("abcBgUpper", "five"), ("abcBgUpper", "one"), ("abcBgLower", "pad"))),
)


def group_frame(W, name, geom, sheet, stack, order):
    props = {} if sheet is None else {"styleSheet": sheet}
    W("QFrame", name, "frameShadows", geom, stack=stack, **props,
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    for key, part in order:
        setting_part(W, name, key, part)


# Tricks boxes: the same ten children in both; names and a few x values differ.
# The Even box (frame_32) is created before the Odd box (frame_34).
TRICKS = (
    ("frame_32", (1080, 152, 127, 107), 9, dict(
        pics=("bottomLeftLabZorKey_2", "bottomRightLabZorKey_2",
              "topRightLabZorKey_2", "bottomRightLabZorKey_3"),
        upAndDown="upAndDown1", faceEachOther="label_269", normal="label_275",
        slider=("sliderTricks_2", 93),
        italic=(("label_293", (64, 26, 32, 13)), ("label_294", (42, 66, 54, 13))))),
    ("frame_34", (657, 153, 127, 106), 10, dict(
        pics=("bottomLeftLabZorKey_3", "bottomRightLabZorKey_4",
              "topRightLabZorKey_3", "bottomRightLabZorKey_5"),
        upAndDown="upAndDown1_2", faceEachOther="label_276", normal="label_277",
        slider=("sliderTricks", 94),
        italic=(("label_291", (44, 66, 54, 13)), ("label_292", (62, 26, 32, 13))))),
)


def tricks_box(W, name, geom, stack, t):
    W("QFrame", name, "frameShadows", geom, stack=stack,
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    for pic_name, (corner, geom_) in zip(t["pics"], (
            ("bottomLeft", (6, 64, 19, 19)), ("bottomRight", (23, 64, 19, 19)),
            ("topRight", (6, 6, 19, 19)), ("bottomRight", (6, 24, 19, 19)))):
        W("QLabel", pic_name, name, geom_, styleSheet=A, pixmap=PIX + corner + "Pix.png")
    W("QLabel", t["upAndDown"], name, (28, 10, 64, 16), styleSheet=F)
    W("QLabel", t["faceEachOther"], name, (18, 46, 80, 16), styleSheet=F)
    W("QLabel", t["normal"], name, (58, 84, 36, 16), styleSheet=F)
    slider, x = t["slider"]
    W("QSlider", slider, name, (x, 14, 27, 85), focusPolicy="Qt::NoFocus",
      minimum="0", maximum="2", pageStep="5", value="0", sliderPosition="0",
      orientation="Qt::Vertical", invertedAppearance="false",
      tickPosition="QSlider::TicksAbove")
    for label, geom_ in t["italic"]:
        W("QLabel", label, name, geom_, styleSheet=H)


def widgets(W):
    P = "frameShadows"
    W("QFrame", P, "centralWidget", (1386, 2, 1210, 262), stack=9, styleSheet=K,
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")

    # Children of the panel in creation order; `stack` is the panel's raise list.
    W("QLabel", "textShadowColorBox", P, (580, 62, 45, 45), stack=19, styleSheet=C,
      pixmap=PIX + "colorPicker.png", scaledContents="true")
    W("QLabel", "label_199", P, (460, 104, 288, 20), stack=2, styleSheet=I)
    W("QLabel", "label_241", P, (10, 134, 279, 16), stack=3, styleSheet=G,
      alignment="Qt::AlignCenter")
    W("QLabel", "label_242", P, (12, 2, 281, 16), stack=4,
      styleSheet='color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";'
                 "background-color: transparent;font-weight:  bold;",
      alignment="Qt::AlignCenter")
    W("QLabel", "imgBrillornKeyboard_2", P, (440, 0, 328, 72), stack=1,
      styleSheet='color: rgb(0, 0, 0);font: 36pt "MS Shell Dlg 2";'
                 "background-color: transparent;",
      pixmap=PIX + "Shadows2.png", scaledContents="true", alignment="Qt::AlignCenter")
    W("QLabel", "label_243", P, (782, 2, 289, 18), stack=5, styleSheet=G,
      alignment="Qt::AlignCenter")
    W("QLabel", "label_244", P, (786, 134, 292, 16), stack=6, styleSheet=G,
      alignment="Qt::AlignCenter")
    for g in GROUPS_KEYBOARD:
        group_frame(W, *g)
    for name, geom, stack, t in TRICKS:
        tricks_box(W, name, geom, stack, t)
    for g in GROUPS_ABC:
        group_frame(W, *g)
    W("QLabel", "label_200", P, (458, 194, 198, 70), stack=13, styleSheet=J)
    W("QLabel", "label_201", P, (302, 194, 143, 70), stack=14, styleSheet=J)
    W("QLabel", "label_256", P, (302, 138, 147, 16), stack=15,
      styleSheet='color:  #6e6e6e;font: italic 8pt "MS Shell Dlg 2";font-weight: bold;',
      alignment="Qt::AlignCenter")
    # Theme swatches, created in the order 1, 3, 2, 4.
    W("QLabel", "shadowTheme1", P, (302, 158, 26, 26), stack=16,
      styleSheet="background-color: rgb(255, 255, 0);")
    W("QLabel", "shadowTheme3", P, (364, 158, 26, 26), stack=17,
      styleSheet="background-color: #3e3e3e;")
    W("QLabel", "shadowTheme2", P, (334, 158, 26, 26), stack=18,
      styleSheet="background-color: rgb(170, 0, 0);")
    W("QLabel", "label_278", P, (657, 134, 127, 16), stack=20, styleSheet=G,
      alignment="Qt::AlignCenter")
    W("QLabel", "label_279", P, (1080, 134, 127, 16), stack=21, styleSheet=G,
      alignment="Qt::AlignCenter")
    W("QLabel", "shadowTheme4", P, (396, 158, 50, 27), stack=22,
      styleSheet="background-color: rgb(0, 0, 255);",
      pixmap=PIX + "glasses.png", scaledContents="true")
    W("QLabel", "label_283", P, (458, 140, 177, 43), stack=23, styleSheet=J)
    W("QLabel", "label_207", P, (458, 120, 179, 20), stack=24, styleSheet=I)

    # The options menu's first two arrows, parked over the panel's area.
    W("QLabel", "optionsArrow2", "centralWidget", (1564, 174, 70, 56), stack=318,
      styleSheet=ARROW)
    W("QLabel", "optionsArrow1", "centralWidget", (1564, 104, 70, 56), stack=319,
      styleSheet=ARROW)
