# The options menu column and the caption strip of the colour panel.
#
# tableOfContents is the lavender column from which the seven option panels
# open. Each entry is a heading picture, an italic caption, an Open/Close
# button and a marker (a symbol-font mark shown while the panel is open),
# with a separator line under all but the last entry. The column waits right
# of the window and slides in to (1070, 0).
#
# frameTabShield is the strip of ten caption labels that stands in for the
# tab bar of tabWidget; it waits far right and is moved over the tab widget's
# right end when the colour panel opens.

PIC = ":/new/prefix1/"

CAPTION_SHEET = ('color: rgb(0, 0, 0);font: italic 9pt "MS Shell Dlg 2";'
                 'background-color:   transparent;')
MARKER_SHEET = ('font: 24pt "Wingdings 2";background-color: transparent;'
                'color: rgb(170, 113, 0);')
TRANSPARENT = "background-color: transparent;"
BIG_HEADING = ('color: rgb(0, 0, 0);font: 16pt "MS Shell Dlg 2";'
               'background-color: transparent;')

# One row per entry, top to bottom:
# (heading, geometry, picture, heading sheet,
#  caption, geometry, button, geometry, button has an own (empty) sheet,
#  marker, geometry, separator, geometry or None)
ENTRIES = [
    ("colorMadness_2", (2, 2, 138, 31), "transparent_text_effectCov.png", BIG_HEADING,
     "label_5", (-4, 36, 142, 16), "menuColorMadness", (34, 56, 74, 22), True,
     "markerCm", (4, 60, 32, 22), "line_6", (14, 92, 118, 3)),
    ("label_16", (2, 98, 138, 38), "brillorn1.png", TRANSPARENT,
     "label_12", (-2, 132, 142, 16), "menuBrillornKeyboard", (34, 152, 74, 22), True,
     "markerBk", (4, 156, 32, 22), "line_7", (14, 200, 118, 3)),
    ("label_218", (34, 208, 77, 35), "fonts3.png", TRANSPARENT,
     "label_217", (-2, 246, 142, 16), "menuFonts", (34, 266, 74, 22), True,
     "markerFonts", (4, 270, 32, 22), "line_26", (14, 302, 118, 3)),
    ("brillornKeyboard_2", (0, 312, 140, 35), "pictures.png", BIG_HEADING,
     "frameBrillornKeyboard_17", (-2, 348, 142, 16), "menuPhotos", (34, 368, 74, 22), False,
     "markerPictures", (4, 372, 32, 22), "line_27", (14, 404, 118, 3)),
    ("label_220", (10, 414, 124, 36), "Shadows2.png", TRANSPARENT,
     "label_219", (-2, 448, 142, 16), "menuShadows", (34, 468, 74, 22), True,
     "markerShadows", (4, 472, 32, 22), "line_8", (14, 504, 118, 3)),
    ("label_298", (2, 512, 138, 32), "soundEffects1.png",
     "background-color: transparent;color: rgb(0, 0, 0);",
     "label_299", (8, 548, 142, 16), "menuAudio", (34, 568, 74, 22), True,
     "markerAudio", (4, 570, 32, 22), "line_28", (14, 602, 118, 3)),
    ("label_251", (8, 612, 124, 36), "extra1.png", TRANSPARENT,
     "label_250", (2, 646, 142, 16), "menuGamePlay", (34, 666, 74, 22), True,
     "markerExtra", (4, 668, 32, 22), None, None),
]

# Nothing in the column is raised: this creation order is its stacking order.
COLUMN_ORDER = [
    "label_16", "label_5", "label_12", "colorMadness_2", "menuColorMadness",
    "menuBrillornKeyboard", "line_6", "line_7", "line_8", "menuFonts",
    "label_217", "label_218", "line_26", "menuShadows", "label_219",
    "label_220", "line_27", "menuGamePlay", "label_250", "label_251",
    "line_28", "mustStopGameToAccess", "markerShadows", "markerBk",
    "markerExtra", "markerFonts", "markerCm", "menuAudio", "label_298",
    "markerAudio", "label_299", "frameBrillornKeyboard_17", "markerPictures",
    "brillornKeyboard_2", "menuPhotos",
]

# The ten captions of the strip: (name, y, position in the strip's stack).
# Caption N selects page N - 1 of tabWidget. Caption 1 starts with the look of
# the selected caption; the others alternate blue (even) and dark red (odd).
CAPTIONS = [
    ("labelTab1", 6, 7), ("labelTab2", 30, 11), ("labelTab3", 56, 4),
    ("labelTab4", 82, 8), ("labelTab5", 108, 3), ("labelTab6", 134, 9),
    ("labelTab7", 160, 6), ("labelTab8", 186, 5), ("labelTab9", 212, 2),
    ("labelTab10", 238, 10),
]
SELECTED_CAPTION_SHEET = (
    'font: 10pt "MS Shell Dlg 2";'
    'border: 3px solid  qradialgradient( cx:  .5,    cy:  .5,    radius: .5,     '
    'fx:0.5,     fy:0.5,      stop: 0 gold,      stop: 1 black);'
    'background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,                  '
    '\n stop: 0 gold,      stop: 1  black);')
BLUE_CAPTION_SHEET = 'background-color:   blue;font: 10pt "MS Shell Dlg 2";'
RED_CAPTION_SHEET = 'background-color: rgb(170, 0, 0);font: 10pt "MS Shell Dlg 2";'

STRIP_ORDER = ["labelTab9", "labelTab5", "labelTab3", "labelTab8", "labelTab7",
               "labelTab1", "labelTab4", "tabShield", "labelTab6", "labelTab10",
               "labelTab2"]


def _column_widgets():
    """Every child of the column by name: (class, geometry, props)."""
    w = {}
    for (head, hg, pic, hsheet, cap, cg, button, bg, empty_sheet,
         marker, mg, line, lg) in ENTRIES:
        w[head] = ("QLabel", hg, dict(styleSheet=hsheet, pixmap=PIC + pic,
                                      scaledContents="true"))
        cap_props = dict(styleSheet=CAPTION_SHEET)
        if cap == "frameBrillornKeyboard_17":
            cap_props["scaledContents"] = "true"
        cap_props["alignment"] = "Qt::AlignCenter"
        w[cap] = ("QLabel", cg, cap_props)
        button_props = dict(focusPolicy="Qt::NoFocus")
        if empty_sheet:
            button_props["styleSheet"] = ""
        w[button] = ("QPushButton", bg, button_props)
        w[marker] = ("QLabel", mg, dict(styleSheet=MARKER_SHEET,
                                        scaledContents="true"))
        if line:
            w[line] = ("QFrame", lg, dict(frameShape="QFrame::HLine",
                                          frameShadow="QFrame::Sunken"))
    w["mustStopGameToAccess"] = ("QLabel", (6, 172, 130, 20), dict(
        enabled="true",
        styleSheet='background-color: transparent;'
                   'font: italic 8pt "MS Shell Dlg 2";color:  #6e6e6e;',
        alignment="Qt::AlignLeft|Qt::AlignVCenter"))
    return w


def _strip_widgets():
    w = {"tabShield": ("QLabel", (28, 1, 35, 265), 1,
                       dict(styleSheet="background-color: rgb(255, 255, 255);"))}
    for n, (name, y, stack) in enumerate(CAPTIONS, start=1):
        if n == 1:
            sheet = SELECTED_CAPTION_SHEET
        elif n % 2 == 0:
            sheet = BLUE_CAPTION_SHEET
        else:
            sheet = RED_CAPTION_SHEET
        w[name] = ("QLabel", (8, y, 94, 22), stack, dict(styleSheet=sheet))
    return w


def widgets(W):
    W("QFrame", "tableOfContents", "centralWidget", (1286, 0, 142, 695), stack=294,
      styleSheet="background-color: rgb(204, 188, 255);",
      frameShape="QFrame::WinPanel", frameShadow="QFrame::Raised")
    column = _column_widgets()
    assert sorted(column) == sorted(COLUMN_ORDER)
    for name in COLUMN_ORDER:
        cls, geometry, props = column[name]
        W(cls, name, "tableOfContents", geometry, **props)

    W("QFrame", "frameTabShield", "centralWidget", (4896, 328, 105, 269), stack=756,
      styleSheet="background-color: transparent;border: none;",
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised",
      lineWidth="0")
    strip = _strip_widgets()
    assert sorted(strip) == sorted(STRIP_ORDER)
    for name in STRIP_ORDER:
        cls, geometry, stack, props = strip[name]
        W(cls, name, "frameTabShield", geometry, stack=stack, **props)
