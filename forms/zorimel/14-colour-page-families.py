# Families of the colour panel's pages.
#
# Every page carries the same furniture: a white page background at its top
# left, the panel's banner, a sunken divider between the title column and the
# controls, and a hint strip (mouse glyph, red button mark, picker icon, colour
# dialog thumbnail) that tells that a left click on a picker opens a colour
# dialog. Six pages carry the same gradient editor; the ABC Bar page's editor
# lacks the border target and the border width controls. The four key look
# pages and the ABC Bar page have pickers for the colours of characters.
#
# The pages raise all their children once they are built, so every child has a
# stacking position on its page. STACK holds each page's children from bottom
# to top; the hand-written tables of the pages give the same positions. The
# Themes page, whose furniture is only its background and banner, is laid out
# whole by its own family file.

import json

from _sheets import BANNER, L1_BUTTON, LEGEND_MOUSE, RED_MARK

STACK = {
    "tab1111": """
        label_55 demoLetter1Bg label_28 mouse_7 colorPickerBg label_62
        colorPickerE swapGradient1 demoLetter1_Lowercase label_36 borderLeft
        label_60 label_21 colorMadness_7 demoLetter1_Uppercase grad11 grad12
        grad14 label_46 grad10 grad13 hoSlider1 grad15 label_141 label_11
        colorPickerGradBottom1 label_17 sliderBorderWidth1 label_13 label_120
        slider1 spinBox1 backgroundLeft label_142 label_143 label_144 label_145
        label_146 line_9 label_3 colorPickerD_2 label_115 label_114 label_259
        label_260 label_297 colorPickerD""",
    "tab2111": """
        label_43 demoLetterCenterBG label_147 label_148 colorMadness_8 line_10
        colorPickerKpE label_22 label_29 demoLetter3 swapGradient2
        sliderBorderWidth2 label_52 colorPickerKpBg slider2
        colorPickerGradBottom2 borderCenter backgroundCenter label_149
        label_150 label_18 label_151 label_152 label_19 label_153 label_154
        label_155 label_156 spinBox2 label_51 grad23 grad20 grad21 hoSlider2
        grad22 grad25 grad24 label_157 colorPickerD_3 label_128 label_20
        label_132 colorPickerKpD demoLetter1""",
    "tab3": """
        label_56 label_134 demoLetterRightBg grad31 colorPickerGradBottom3
        colorPickerMoBg grad30 demoLetter3_3 grad32 label_39 grad35 grad33
        mouse_12 label_34 swapGradient3 backgroundRight colorPickerMoE
        colorMadness_9 grad34 borderRight label_53 mouse_4 demoLetter1_3
        mouse_10 hoSlider3 label_133 label_37 colorPickerD_4 line_11 label_70
        slider3 spinBox3 sliderBorderWidth3 label_158 label_159 label_160
        label_161 label_162 label_163 label_27 label_164 label_165 label_32
        label_166 label_33 colorPickerMoD""",
    "tab_4": """
        label_57 demoLetterHiBg colorPickerD_6 colorMadness_10 line_12
        label_38 label_135 label_136 label_47 mouse_16 label_111
        colorPickerHiE colorPickerHiBg swapGradient4 demoLetterHiE
        backgroundHi borderHi demoLetterHiLowD colorPickerGradBottom4
        label_112 label_89 label_167 label_168 grad45 grad44 slider4 grad41
        label_126 hoSlider4 grad40 grad43 sliderBorderWidth4 spinBox4 grad42
        label_169 label_170 label_171 label_172 label_40 label_173 label_174
        label_42 label_175 colorPickerHiD""",
    "tab_5": """
        label_24 label_176 label_177 label_178 colorMadness_11 label_121
        label_122 label_138 label_49 label_179 label_182 line_13 label_139
        label_140 label_183 colorPickerD_7 label_184 label_48 colorPickerF
        swapGradient5 dem6 colorPickerGradBottom5 dem2 colorPickerFBg
        hoSlider5 grad51 grad52 grad54 grad55 grad53 grad50 slider5
        backgroundHi_2 dem1""",
    "tab": """
        label_65 colorMadness_18 label_310 label_311 line_19 label_317
        colorPickerD_16 label_26""",
    "tab_3111": """
        label_64 label_190 demoLetter4Bg demoLetter4LowerCase
        demoLetter4English label_191 label_30 label_45 label_71 label_54
        label_194 label_186 colorPickerD_5 colorMadness_12 label_189 label_195
        label_185 label_98 label_35 label_44 label_192 line_14 label_41
        label_193 label_188 label_187 label_104 rainbowEnglish_3
        rainbowUppercase rainbowLowercase label_96 label_108 rainbowBorder
        rainbowBackground colorPickerGradBottom8 colorPickerRainbowBg
        swapGradient8 grad81 grad83 hoSlider8 grad84 grad85 grad82 grad80
        sliderBorderWidth8 slider8 spinBox8 rainbowBoth label_196 line_17
        line_18 label_284 bridgeTop label_285 bridgeBottom label_287
        label_290""",
    "tab_6": """
        label_63 label_99 label_94 label_103 label_116 label_93 label_100
        label_97 colorMadness_19 line_20 label_31 line_16 label_105 label_109
        label_289 label_101""",
    "tab_4111": """
        label_81 radioLineKeys_6 radioLineKeys_4 radioLineKeys_3
        radioLineKeys_5 openKeyboard saveKeyboard openPaint savePaint label_50
        label_61 openFolderHighlight_2 openFolderHighlight_3
        openFolderHighlight_4 openFolderHighlight_5 label_85 line_15
        colorMadness_13 line_22 label_286 label_288 openFolderHighlight_6
        openFolderHighlight_7 paintTheme keyboardTheme keyboardTheme_2
        paintTheme_2 paintTheme_3 keyboardTheme_3""",
}

_POSITION = {}
for _page, _names in STACK.items():
    for _i, _name in enumerate(_names.split(), start=1):
        _POSITION[_name] = (_page, _i)


def _json(text):
    """A text as the JSON string literal the form tables take."""
    return json.dumps(text, ensure_ascii=False)


def _tip(text, points):
    """A picker's tool tip: a one-paragraph rich text in Calibri."""
    return _json(
        '<!DOCTYPE HTML PUBLIC "-//W3C//DTD HTML 4.0//EN" '
        '"http://www.w3.org/TR/REC-html40/strict.dtd">\n'
        '<html><head><meta name="qrichtext" content="1" />'
        '<style type="text/css">\np, li { white-space: pre-wrap; }\n</style>'
        '</head><body style=" font-family:\'Calibri\';">\n'
        '<p style=" margin-top:0px; margin-bottom:0px; margin-left:0px; '
        'margin-right:0px; -qt-block-indent:0; text-indent:0px;">'
        f'<span style=" font-size:{points}pt;">{text}</span></p></body></html>')


def _place(W, cls, name, rect, **props):
    page, position = _POSITION[name]
    W(cls, name, page, rect, stack=position, **props)


# ---------------------------------------------------------------- furniture

PICKER = ":/new/prefix1/colorPicker.png"

# page background: (name, x, y, width, height, text)
# then banner, divider (None: none) and hint strip (None: none). A hint strip
# is (x of the glyph, glyph, mark, picker icon, thumbnail); the Paint page's
# second strip, whose radio button stands in the icon's place, is below.
FURNITURE = [
    (("label_55", 0, -2, 1006, 271, "TextLabel"), "colorMadness_7", "line_9",
     (116, "label_115", "label_114", "colorPickerD_2", "label_3")),
    (("label_43", 0, -4, 1006, 271, "TextLabel"), "colorMadness_8", "line_10",
     (116, "label_128", "label_132", "colorPickerD_3", "label_20")),
    (("label_56", -4, -2, 1006, 271, "TextLabel"), "colorMadness_9", "line_11",
     (116, "label_134", "label_133", "colorPickerD_4", "label_37")),
    (("label_57", -2, -4, 1006, 271, "TextLabel"), "colorMadness_10", "line_12",
     (116, "label_135", "label_136", "colorPickerD_6", "label_38")),
    (("label_24", 0, -6, 1006, 271, "TextLabel"), "colorMadness_11", "line_13",
     (116, "label_138", "label_140", "colorPickerD_7", "label_49")),
    (("label_65", -2, -6, 1006, 271, "TextLabel"), "colorMadness_18", "line_19",
     (116, "label_310", "label_317", "colorPickerD_16", "label_311")),
    (("label_64", -2, -6, 1006, 271, "TextLabel"), "colorMadness_12", "line_14",
     (8, "label_190", "label_186", "colorPickerD_5", "label_41")),
    (("label_63", -2, -4, 1006, 271, ""), "colorMadness_19", "line_20", None),
    (("label_81", 0, -2, 1025, 359, "TextLabel"), "colorMadness_13", "line_15",
     None),
]


def _glyph(W, name, x):
    _place(W, "QLabel", name, (x, 218, 31, 35),
           styleSheet=LEGEND_MOUSE,
           text='"8"')


def _mark(W, name, x):
    _place(W, "QLabel", name, (x + 14, 230, 6, 4),
           styleSheet=RED_MARK)


def _thumbnail(W, name, rect):
    _place(W, "QLabel", name, rect, pixmap=":/new/prefix1/cp.png",
           scaledContents="true")


def furniture(W):
    for (bg, x, y, w, h, text), banner, divider, strip in FURNITURE:
        props = {"styleSheet": "background-color: rgb(255, 255, 255);"}
        if text:
            props["text"] = _json(text)
        _place(W, "QLabel", bg, (x, y, w, h), **props)
        _place(W, "QLabel", banner, (6, 8, 333, 59),
               pixmap=":/new/prefix1/transparent_text_effectCov.png",
               scaledContents="true",
               styleSheet=BANNER)
        if divider:
            _place(W, "QFrame", divider, (356, 6, 3, 250),
                   frameShape="QFrame::VLine", frameShadow="QFrame::Sunken")
        if strip:
            sx, glyph, mark, icon, thumb = strip
            _glyph(W, glyph, sx)
            _mark(W, mark, sx)
            _place(W, "QLabel", icon, (sx + 34, 223, 30, 30), pixmap=PICKER,
                   scaledContents="true",
                   toolTip=_tip("Zorimel characters", 11))
            _thumbnail(W, thumb, (sx + 74, 221, 55, 31))
    # The Paint page's second strip: its radio button (a paint target, made
    # with the page) takes the icon's place.
    _glyph(W, "label_96", 192)
    _mark(W, "label_108", 192)
    _thumbnail(W, "label_104", (252, 222, 55, 31))


# ------------------------------------------------------------ gradient editor

# The six editors, by page, with the number that their numbered widgets carry
# (swapGradientN, colorPickerGradBottomN, gradN0..gradN5, hoSliderN, sliderN,
# sliderBorderWidthN, spinBoxN).
EDITOR_PAGES = ("tab1111", "tab2111", "tab3", "tab_4", "tab_5", "tab_3111")
EDITOR_NUMBER = (1, 2, 3, 4, 5, 8)

STYLE_A = ('font: 13pt "Calibri";background-color: transparent;'
           'font-weight: bold;color: rgb(0, 0, 0);')
STYLE_B = ('font: 10pt "Calibri";background-color: transparent;'
           'font-weight: bold;color: rgb(0, 0, 0);')
STYLE_C = 'color: rgb(0, 0, 0);font: 10pt "Calibri";'
STYLE_D = 'color: rgb(0, 0, 0);font: italic 8pt "MS Shell Dlg 2";'
STYLE_E = 'color: rgb(0, 0, 0);font: 13pt "Calibri";font-weight: bold;'

# Captions: (text, rect, style, names on the six pages; None: no such widget).
CAPTIONS = [
    ("Character", (382, 6, 70, 20), STYLE_E,
     ("label_28", "label_29", "label_34", "label_89", "label_121", "label_35")),
    ("Gradient 1", (382, 106, 84, 20), STYLE_A,
     ("label_21", "label_22", "label_33", "label_111", "label_122", "label_44")),
    ("Swap Gradients", (474, 174, 87, 16), STYLE_B,
     ("label_142", "label_149", "label_158", "label_167", "label_177",
      "label_194")),
    ("Target\n    to \nAffect", (432, 196, 37, 49), STYLE_B,
     ("label_143", "label_157", "label_159", "label_168", "label_183",
      "label_192")),
    ("Gradient\nShape", (691, 70, 53, 35), STYLE_B,
     ("label_141", "label_154", "label_162", "label_169", "label_182",
      "label_189")),
    ("Gradient\nWidth", (691, 132, 49, 35), STYLE_B,
     ("label_60", "label_155", "label_161", "label_171", "label_178",
      "label_191")),
    ("Border\nWidth", (691, 200, 45, 35), STYLE_B,
     ("label_62", "label_156", "label_160", "label_170", None, "label_193")),
    ("Range: 0-99", (916, 230, 65, 16), STYLE_D,
     ("label_17", "label_51", "label_70", "label_126", None, "label_71")),
]

# "Gradient 2" captions: two widths occur.
GRADIENT2_CAPTION = (("label_46", 79), ("label_52", 97), ("label_53", 97),
                     ("label_112", 79), ("label_139", 79), ("label_54", 97))

MAIN_PICKER = ("colorPickerBg", "colorPickerKpBg", "colorPickerMoBg",
               "colorPickerHiBg", "colorPickerFBg", "colorPickerRainbowBg")

# Target radios: (name, checked at start); the Paint page's are wider.
BACKGROUND_RADIO = (("backgroundLeft", False), ("backgroundCenter", True),
                    ("backgroundRight", True), ("backgroundHi", True),
                    ("backgroundHi_2", True), ("rainbowBackground", True))
BORDER_RADIO = ("borderLeft", "borderCenter", "borderRight", "borderHi", None,
                "rainbowBorder")

# Scale figures "0", "5", "10" under the width and border width sliders.
WIDTH_SCALE = (("label_146", "label_145", "label_144"),
               ("label_151", "label_150", "label_153"),
               ("label_165", "label_166", "label_163"),
               ("label_173", "label_175", "label_174"),
               ("label_176", "label_184", "label_179"),
               ("label_185", "label_195", "label_187"))
BORDER_SCALE = (("label_11", "label_120", "label_13"),
                ("label_19", "label_152", "label_18"),
                ("label_27", "label_164", "label_32"),
                ("label_40", "label_172", "label_42"),
                None,
                ("label_30", "label_188", "label_45"))
SCALE_MARKS = ((764, 12, "0"), (829, 12, "5"), (892, 17, "10"))

# Page step of the shape slider (None: the default).
SHAPE_PAGE_STEP = (1, None, None, 1, None, 2)

# Type samples k = 0..5, gold into black; sample k stands over the shape
# slider's position k.
GOLD_BLACK = "stop: 0 gold,      stop: 1 black);"
TYPE_SAMPLE_BACKGROUND = (
    "background-color: gold;",
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,\n"
    + GOLD_BLACK,
    "background-color: qlineargradient(x1: 0, y1: 0,   x2: 1,      y2: 0,  \n"
    + GOLD_BLACK,
    "background-color: qlineargradient(x1: .8, y1: .8,   x2: 0,   y2: 0,  \n"
    + GOLD_BLACK,
    "background-color:  qradialgradient( cx:  .5,    cy:  .5,    radius: .5,"
    "     fx:0.5,     fy:0.5,      \n" + GOLD_BLACK,
    "background-color:  qradialgradient(spread:repeat, cx:  .5,    cy:  .5,"
    "    radius: .1,     fx:0.5,     fy:0.5,      " + GOLD_BLACK,
)


def _slider(W, name, y, maximum, value, page_step, single_step, ticks):
    props = {"focusPolicy": "Qt::NoFocus", "maximum": str(maximum)}
    if single_step:
        props["singleStep"] = "1"
    if page_step:
        props["pageStep"] = str(page_step)
    props["value"] = str(value)
    props["orientation"] = "Qt::Horizontal"
    props["tickPosition"] = "QSlider::TicksAbove"
    if ticks:
        props["tickInterval"] = "1"
    _place(W, "QSlider", name, (762, y, 141, 27), **props)


def _scale(W, names, y):
    for name, (x, w, figure) in zip(names, SCALE_MARKS):
        _place(W, "QLabel", name, (x, y, w, 17), styleSheet=STYLE_C,
               text=_json(figure))


def editor(W, i):
    n = EDITOR_NUMBER[i]
    for text, rect, style, names in CAPTIONS:
        if names[i]:
            _place(W, "QLabel", names[i], rect, styleSheet=style,
                   text=_json(text))
    name, width = GRADIENT2_CAPTION[i]
    _place(W, "QLabel", name, (574, 106, width, 20), styleSheet=STYLE_A,
           text=_json("Gradient 2"))

    _place(W, "QLabel", MAIN_PICKER[i], (424, 130, 45, 45), pixmap=PICKER,
           scaledContents="true",
           toolTip=_tip("Background color and bottom gradient", 9))
    _place(W, "QLabel", f"colorPickerGradBottom{n}", (568, 130, 45, 45),
           pixmap=PICKER, scaledContents="true",
           toolTip=_tip("Top gradient color", 9))
    _place(W, "QPushButton", f"swapGradient{n}", (502, 144, 30, 27),
           styleSheet='color: rgb(0, 0, 0);font: 18pt "Wingdings 3";',
           focusPolicy="Qt::NoFocus", text=_json("D"))

    name, checked = BACKGROUND_RADIO[i]
    width = 107 if EDITOR_PAGES[i] == "tab_3111" else 105
    _place(W, "QRadioButton", name, (478, 200, width, 17), styleSheet=L1_BUTTON,
           focusPolicy="Qt::NoFocus", checked=str(checked).lower(),
           text=_json("Background"))
    if BORDER_RADIO[i]:
        _place(W, "QRadioButton", BORDER_RADIO[i], (478, 224, 93, 17),
               styleSheet=L1_BUTTON, focusPolicy="Qt::NoFocus",
               text=_json("Border"))

    for k, background in enumerate(TYPE_SAMPLE_BACKGROUND):
        font = 'font: 10pt "Calibri";' if k == 0 else 'font: 13pt "Calibri";'
        props = {"styleSheet": background + font + "font-weight: bold;"}
        if k == 0:
            props["text"] = _json(" Off")
        _place(W, "QLabel", f"grad{n}{k}", (754 + 26 * k, 46, 25, 25), **props)

    _slider(W, f"hoSlider{n}", 78, 5, 1, SHAPE_PAGE_STEP[i], False, False)
    _scale(W, WIDTH_SCALE[i], 122)
    _slider(W, f"slider{n}", 138, 10, 5, 10, True, True)
    if BORDER_SCALE[i]:
        _scale(W, BORDER_SCALE[i], 192)
        _slider(W, f"sliderBorderWidth{n}", 208, 10, 0, 10, True, True)
        _place(W, "QSpinBox", f"spinBox{n}", (936, 206, 42, 22),
               focusPolicy="Qt::ClickFocus", readOnly="false", minimum="0")


# ------------------------------------------------------- character pickers

# The text colours of a key's characters, on the four key look pages: the
# uppercase picker left of the demo key, the lowercase one right of it.
# The ABC Bar page has one picker, for the text of finished characters.
# (uppercase picker, its tool tip size in points, lowercase picker)
CHARACTER_PICKERS = (("colorPickerE", 9, "colorPickerD"),
                     ("colorPickerKpE", 9, "colorPickerKpD"),
                     ("colorPickerMoE", 9, "colorPickerMoD"),
                     ("colorPickerHiE", 8, "colorPickerHiD"))


def character_pickers(W):
    for upper, points, lower in CHARACTER_PICKERS:
        _place(W, "QLabel", upper, (424, 29, 45, 45), pixmap=PICKER,
               scaledContents="true",
               toolTip=_tip("Uppercase characters", points))
        _place(W, "QLabel", lower, (568, 29, 45, 45), pixmap=PICKER,
               scaledContents="true", toolTip=_tip("Lowercase characters", 9))
    _place(W, "QLabel", "colorPickerF", (494, 12, 45, 45), pixmap=PICKER,
           scaledContents="true", toolTip=_tip("Finished key colors", 9))


def widgets(W):
    furniture(W)
    for i in range(len(EDITOR_PAGES)):
        editor(W, i)
    character_pickers(W)
