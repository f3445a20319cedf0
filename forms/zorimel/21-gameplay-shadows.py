"""The game-play box shadow panels `frameGamePlayS` (Match This) and
`frameGamePlayS_2` (Your Entry).

Each panel holds an inner frame with two shadow settings, "Text" for the
character and "Bg" for its background, of the same kind as those of the
shadows panel: check box, swatch, vertical distance slider with its scale, and
a corner pad. The two inner frames are twins that differ only in their names;
they are built from one table. Both panels wait right of and below the visible
area until the options menu opens the game-play box styling.
"""

# The shadow settings here are of the same kind as the shadows panel's: the
# same shared sheets and the same corner pads.
from _sheets import LEGEND_MOUSE, PIX, RED_MARK
from _sheets import colour_picker
from _shadowparts import B, CHECK, E1, E2, G, corner_pad, distance_slider

WHITE = "background-color: rgb(255, 255, 255);"
TITLE = ('color: rgb(0, 0, 0);font: 36pt "MS Shell Dlg 2";'
         "background-color: transparent;")
INSTRUCTIONS = ('color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";'
                "background-color: transparent;")


# The twin inner frames, one column per box.
#                    Match This            Your Entry
INNER = {
    "frame":        ("frame_21",          "frame_22"),
    "bgSwatch":     ("tsDisplayGpBg",     "tsDisplayGpBg_2"),
    "textFive":     ("label_248",         "label_261"),
    "bgSlider":     ("sliderTsGpBg",      "sliderTsGpBg_2"),
    "bgFive":       ("label_249",         "label_262"),
    "textOne":      ("label_238",         "label_263"),
    "textSlider":   ("sliderTsGpText",    "sliderTsGpText_2"),
    "textPad":      ("frame_20",          "frame_25"),
    "heading":      ("label_246",         "label_264"),
    "box":          ("shadow1_2",         "shadow1_3"),
    "bgCheck":      ("tsGamePlayBg",      "tsGamePlayBg_2"),
    "textSwatch":   ("tsDisplayGpText",   "tsDisplayGpText_2"),
    "bgPad":        ("frame_24",          "frame_26"),
    "textCheck":    ("tsGamePlayText",    "tsGamePlayText_2"),
    "bgOne":        ("label_247",         "label_265"),
    "textSuffix":   ("GpText",            "GpText_2"),
    "bgSuffix":     ("GpBg",              "GpBg_2"),
}


def inner_frame(W, box, parent):
    """The 14 children of an inner frame, in creation order; `stack` is the
    inner frame's raise list (the grey outline box lies lowest)."""
    n = {key: names[box] for key, names in INNER.items()}
    F = n["frame"]
    W("QFrame", F, parent, (68, 110, 312, 144), styleSheet=WHITE,
      frameShape="QFrame::NoFrame", frameShadow="QFrame::Plain", lineWidth="0")
    W("QLabel", n["bgSwatch"], F, (230, 34, 26, 26), stack=2, styleSheet=E1)
    W("QLabel", n["textFive"], F, (110, 32, 16, 16), stack=3, styleSheet=B)
    distance_slider(W, n["bgSlider"], F, 270, y=40, stack=4, sheet="")
    W("QLabel", n["bgFive"], F, (260, 32, 16, 16), stack=5, styleSheet=B)
    W("QLabel", n["textOne"], F, (110, 110, 16, 16), stack=6, styleSheet=B)
    distance_slider(W, n["textSlider"], F, 120, y=40, stack=7, sheet="")
    corner_pad(W, n["textPad"], F, 16, 70, n["textSuffix"], stack=8)
    W("QLabel", n["heading"], F, (14, 8, 283, 16), stack=9, styleSheet=G,
      alignment="Qt::AlignCenter")
    W("QLabel", n["box"], F, (8, 26, 294, 112), stack=1,
      styleSheet="border: 1px solid #6e6e6e;")
    W("QCheckBox", n["bgCheck"], F, (166, 34, 62, 32), stack=10,
      focusPolicy="Qt::NoFocus", styleSheet=CHECK)
    W("QLabel", n["textSwatch"], F, (80, 34, 26, 26), stack=11, styleSheet=E2)
    corner_pad(W, n["bgPad"], F, 166, 70, n["bgSuffix"], stack=12)
    W("QCheckBox", n["textCheck"], F, (16, 39, 62, 19), stack=13,
      focusPolicy="Qt::NoFocus", styleSheet=CHECK)
    W("QLabel", n["bgOne"], F, (260, 110, 16, 16), stack=14, styleSheet=B)


def widgets(W):
    # Match This.
    P = "frameGamePlayS"
    W("QFrame", P, "centralWidget", (1372, 374, 444, 352), stack=316, styleSheet=WHITE,
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    W("QLabel", "imgBrillornKeyboard_3", P, (60, -4, 328, 72), styleSheet=TITLE,
      pixmap=PIX + "Shadows2.png", scaledContents="true", alignment="Qt::AlignCenter")
    inner_frame(W, 0, P)
    colour_picker(W, "colorPicker30", P, (202, 66, 45, 45))
    W("QLabel", "label_335", P, (76, 74, 55, 31),
      pixmap=PIX + "cp.png", scaledContents="true")
    colour_picker(W, "colorPickerD_18", P, (36, 72, 30, 30))
    W("QLabel", "label_255", P, (12, 266, 293, 70), styleSheet=INSTRUCTIONS)
    W("QLabel", "label_336", P, (2, 68, 31, 35),
      styleSheet=LEGEND_MOUSE)
    W("QLabel", "label_337", P, (16, 80, 6, 4),
      styleSheet=RED_MARK)
    W("QCheckBox", "matchThisCb", P, (86, 254, 94, 17), focusPolicy="Qt::NoFocus")

    # Your Entry.
    P = "frameGamePlayS_2"
    W("QFrame", P, "centralWidget", (1746, 372, 444, 352), stack=323, styleSheet=WHITE,
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    W("QLabel", "imgBrillornKeyboard_5", P, (60, -2, 328, 72), styleSheet=TITLE,
      pixmap=PIX + "Shadows2.png", scaledContents="true", alignment="Qt::AlignCenter")
    W("QLabel", "label_280", P, (80, 80, 286, 16),
      styleSheet='color:  #6e6e6e;font: italic 8pt "MS Shell Dlg 2";font-weight: bold;')
    W("QLabel", "label_281", P, (234, 266, 204, 70), styleSheet=INSTRUCTIONS)
    inner_frame(W, 1, P)
    W("QCheckBox", "yourEntryCb", P, (86, 254, 94, 17), focusPolicy="Qt::NoFocus")

    # A sunken line that lies over the Your Entry panel's area; never moved in.
    W("QFrame", "line", "centralWidget", (1936, 596, 118, 3), stack=341,
      frameShape="QFrame::HLine", frameShadow="QFrame::Sunken")
