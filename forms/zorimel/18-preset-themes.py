# The Themes page: three preset themes shown as key swatches, each with two
# columns of labels below it that list what the theme sets. A left click on a
# swatch's top label applies the theme.

import json

# The page's children from bottom to top.
STACK = """
    label_59 colorMadness_14 label_86 theme2Bg label_83 theme1Bg label_66
    label_67 label_68 label_69 label_74 label_75 label_76 label_77 label_78
    label_79 line_23 label_72 label_80 label_82 line_24 label_73 label_87
    label_88 label_90 label_91 label_92 label_95 label_102 label_107 line_25
    label_113 label_117 label_119 label_123 label_124 label_125 label_127
    label_129 label_130 label_137 label_180 label_202 label_224 theme2_2
    theme2 theme1_2 theme1 label_231 label_232 label_233 label_234 theme3_7
    theme3Bg theme3_2 theme3
""".split()

PAGE = "tab_2"

GOLD_BLACK = "stop: 0 gold,      stop: 1 black);"

# Swatches: a 54 x 54 key of a background label with the shifted character
# " A" (top left) and the unshifted "a " (bottom right) on top of it.
# (x, background, its sheet, shifted, its sheet, unshifted, its sheet)
SWATCHES = [
    (124, "theme1Bg",
     "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,\n"
     + GOLD_BLACK + "border-width:10px;border-style: solid;"
     "border-color:  qradialgradient(spread:repeat, cx:  .5,    cy:  .5,    "
     "radius: .1,     fx:0.5,     fy:0.5,      " + GOLD_BLACK,
     "theme1_2", "background-color: transparent;color: white;",
     "theme1", "background-color: transparent;color:  #ffffff;"),
    (446, "theme2Bg",
     "background-color: qradialgradient( cx: .5,  cy: .5, radius: .5, "
     "fx:0.5, fy:0.5,\n                    stop: 0  gold, stop: .6  black);"
     "border-width: 6px;border-style: solid;"
     "border-color:  qradialgradient( cx:  .5,    cy:  .5,    radius: .5,"
     "     fx:0.5,     fy:0.5,      \n" + GOLD_BLACK,
     "theme2_2", "background-color: transparent;color: yellow;",
     "theme2", "background-color: transparent;color: #ffff00;"),
    (768, "theme3Bg",
     "background-color: qradialgradient( cx: .5,  cy: .5, radius: .5, "
     "fx:0.5, fy:0.5\n                         stop : 0 blue, stop: .3  black);",
     "theme3_2", "background-color: transparent;color: #65307f;",
     "theme3", "background-color: transparent;color: #00557f;"),
]

# Theme 3 also shows its wallpaper gradient in a frame around the key.
THEME3_FRAME = (
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, \n"
    "                          stop: 0 #00557f,  stop:  .3 #34004f );"
    "color: #00557f;")

HEADING = 'color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";font-weight:  bold;'
LINE = 'color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";'

# Description columns, two under each swatch: a heading, the lines of what
# the theme sets and, last, the character colour (styled as the heading).
# Each entry is (name, y, width, height, text); all of a column share its x.
COLUMNS = [
    (36, [("label_66", 126, 89, 19, "Background"),
          ("label_67", 142, 117, 17, "gradient 1: black"),
          ("label_68", 162, 117, 17, "gradient 2: #ffd700"),
          ("label_69", 182, 117, 17, "gradient style: #1"),
          ("label_125", 202, 117, 17, "gradient width: 10"),
          ("label_79", 222, 95, 17, "(#ffd700 = gold)"),
          ("label_234", 238, 102, 19, "English: #ffff00")]),
    (182, [("label_77", 126, 89, 19, "Border"),
           ("label_76", 142, 117, 17, "gradient 1: black"),
           ("label_78", 162, 119, 17, "gradient 2: #ffd700"),
           ("label_75", 182, 117, 17, "gradient style: #5"),
           ("label_127", 202, 117, 17, "gradient width: 8"),
           ("label_74", 222, 117, 17, "border width: 10"),
           ("label_233", 238, 116, 19, "Russian: #ffff00")]),
    (354, [("label_91", 126, 89, 19, "Background"),
           ("label_73", 142, 117, 19, "gradient 1: black"),
           ("label_92", 162, 117, 19, "gradient 2: #ffd700"),
           ("label_72", 182, 117, 19, "gradient style: #4"),
           ("label_130", 202, 117, 17, "gradient width: 6"),
           ("label_232", 238, 110, 19, "English: #ffff00")]),
    (500, [("label_82", 126, 89, 19, "Border"),
           ("label_90", 142, 117, 19, "gradient 1: black"),
           ("label_87", 162, 119, 19, "gradient 2: #ffd700"),
           ("label_80", 182, 117, 19, "gradient style: #4"),
           ("label_129", 202, 117, 17, "gradient width: 8"),
           ("label_88", 222, 117, 19, "border width: 6"),
           ("label_231", 238, 112, 19, "Russian: #ffff00")]),
    (672, [("label_123", 126, 89, 19, "Background"),
           ("label_113", 146, 117, 19, "gradient 1: black"),
           ("label_124", 168, 117, 19, "gradient 2: #0000ff"),
           ("label_95", 190, 117, 19, "gradient style: #4"),
           ("label_180", 212, 117, 17, "gradient width: 3"),
           ("label_202", 238, 108, 19, "English: #65307f")]),
    (818, [("label_107", 126, 142, 19, "Wallpaper Bakground"),
           ("label_119", 146, 117, 19, "gradient 1: #00557f"),
           ("label_117", 168, 119, 19, "gradient 2: #34004f"),
           ("label_102", 190, 117, 19, "gradient style: #1"),
           ("label_137", 212, 117, 17, "gradient width: 3"),
           ("label_224", 238, 126, 19, "Russian: #00557f")]),
]

# Sunken lines between the themes and at the right end.
LINES = (("line_23", (324, 136, 3, 115)), ("line_24", (642, 136, 3, 115)),
         ("line_25", (1004, 113, 3, 134)))


def _text(text):
    return json.dumps(text, ensure_ascii=False)


def widgets(W):
    def place(cls, name, rect, **props):
        W(cls, name, PAGE, rect, stack=STACK.index(name) + 1, **props)

    place("QLabel", "label_59", (0, 0, 1006, 271),
          styleSheet="background-color: rgb(255, 255, 255);",
          text=_text("TextLabel"))
    place("QLabel", "colorMadness_14", (6, 8, 333, 59),
          pixmap=":/new/prefix1/transparent_text_effectCov.png",
          scaledContents="true",
          styleSheet='color: rgb(0, 0, 0);font: 16pt "MS Shell Dlg 2";')
    place("QLabel", "label_83", (402, 24, 200, 34),
          styleSheet='color: rgb(0, 0, 0);font: 12pt "MS Shell Dlg 2";',
          pixmap=":/new/prefix1/installedThemes.png", scaledContents="true")
    place("QLabel", "label_86", (728, 30, 134, 29),
          styleSheet='color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";',
          pixmap=":/new/prefix1/clickKeyToSet.png", scaledContents="true")

    place("QLabel", "theme3_7", (760, 62, 70, 70), styleSheet=THEME3_FRAME,
          alignment="Qt::AlignRight|Qt::AlignBottom")
    for x, bg, bg_sheet, shifted, shifted_sheet, unshifted, unshifted_sheet \
            in SWATCHES:
        rect = (x, 70, 54, 54)
        place("QLabel", bg, rect, styleSheet=bg_sheet)
        place("QLabel", shifted, rect, styleSheet=shifted_sheet,
              alignment="Qt::AlignLeft|Qt::AlignTop", text=_text(" A"))
        place("QLabel", unshifted, rect, styleSheet=unshifted_sheet,
              alignment="Qt::AlignRight|Qt::AlignBottom", text=_text("a "))

    for x, column in COLUMNS:
        last = len(column) - 1
        for i, (name, y, w, h, text) in enumerate(column):
            bold = i == 0 or i == last
            place("QLabel", name, (x, y, w, h),
                  styleSheet=HEADING if bold else LINE, text=_text(text))

    for name, rect in LINES:
        place("QFrame", name, rect, frameShape="QFrame::VLine",
              frameShadow="QFrame::Sunken")
