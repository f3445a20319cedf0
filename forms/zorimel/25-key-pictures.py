# The key pictures panel (the larger half of the pictures panel).
#
# The user picks an image target (Keys, Keypress, Highlight, Mouseover) by
# clicking its display box, then one of eight supplied animations or a file of
# his own; the box previews the choice. Each target has a display box, a
# caption, a connector line up to the chooser, a folder icon, a connector
# line towards its open button, a hidden radio button holding the selection
# (parked below the frame's lower edge, never seen), and two push buttons on
# the central widget (open and clear).
#
# framePhotos waits right of the window and is moved to (0, 0) when the panel
# opens; its children are raised in a list of their own (stack numbers below).

from _sheets import LEGEND_MOUSE, RED_MARK

PIC = ":/new/prefix1/"
CONNECTOR_SHEET = "border: 1px  solid  black;background-color: rgb(255, 255, 255);"
NO_BORDER = "border:   none;"
SMALL_CAPTION = ('color: rgb(0, 0, 0);font: 8pt "MS Shell Dlg 2";'
                 'background-color: transparent;')
BOLD_HEADING = ('color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";'
                'font-weight:  bold;background-color: transparent;')
SIZE_CAPTION = 'color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";'
TRANSPARENT_NOTE = ("color:      rgba(0,0,255,      0.6      );",
                    'font: italic 7.5pt "MS Shell Dlg 2";',
                    "background-color: transparent;", "border: none;")

# The image targets, left to right. Each widget: (name, geometry, stack).
TARGETS = {
    "Keys": dict(
        display=("displayKeys", (10, 190, 54, 54), 12),
        caption=("frameBrillornKeyboard_7", (12, 245, 53, 13), 32),
        line_up=("radioLineKeys", (36, 170, 1, 20), 20),
        folder=("openFolderKeys", (359, 94, 25, 25), 21),
        line_right=("radioLineKeys_2", (371, 108, 31, 1), 2),
        radio=("radioKeys", (162, 382, 12, 17), 16)),
    "Keypress": dict(
        display=("displayKeypress", (84, 190, 54, 54), 13),
        caption=("frameBrillornKeyboard_11", (84, 245, 53, 13), 33),
        line_up=("radioLineKeypress", (110, 170, 1, 20), 10),
        folder=("openFolderKeypress", (359, 133, 25, 25), 22),
        line_right=("radioLineKeypress_2", (371, 147, 31, 1), 3),
        radio=("radioKeypress", (162, 454, 12, 17), 17)),
    "Highlight": dict(
        display=("displayHighlight", (158, 190, 54, 54), 15),
        caption=("frameBrillornKeyboard_12", (160, 245, 53, 13), 34),
        line_up=("radioLineHighlight", (184, 170, 1, 20), 9),
        folder=("openFolderHighlight", (359, 184, 25, 25), 23),
        line_right=("radioLineHighlight_2", (371, 198, 31, 1), 4),
        radio=("radioHighlight", (162, 526, 12, 17), 18)),
    "Mouseover": dict(
        display=("displayMouseover", (232, 190, 54, 54), 14),
        caption=("frameBrillornKeyboard_13", (232, 245, 53, 13), 35),
        line_up=("radioLineMouseover", (258, 170, 1, 20), 8),
        folder=("openFolderMouseover", (359, 220, 25, 25), 24),
        line_right=("radioLineMouseover_2", (371, 234, 31, 1), 5),
        radio=("radioMouseover", (162, 598, 12, 17), 19)),
}
TARGET_ORDER = ["Keys", "Keypress", "Highlight", "Mouseover"]

# The open and clear buttons of each target on the central widget: the place
# they take with the panel open, and their stacking positions. The form parks
# them shifted by PARK_SHIFT, already in their open-panel arrangement.
PARK_SHIFT = (2144, 178)
TARGET_BUTTONS = [
    # (open button, clear button, y in the open panel, open stack, clear stack)
    ("openImageKeys", "clearKeysImage", 97, 300, 301),
    ("openImageKeypress", "clearKeypressImage", 136, 299, 303),
    ("openImageHighlight", "clearHighlightImage", 187, 304, 302),
    ("openImageMouseover", "clearMouseoverImage", 224, 342, 343),
]
OPEN_BUTTON_X, CLEAR_BUTTON_X = 394, 482

# The supplied animations in frameGifs: thumbnail (geometry, picture) and its
# radio button (geometry). The thumbnails' pictures are replaced by running
# animations at start, except the marble's still picture.
PRESETS = {
    "tnKittyWalk": ((6, 4, 53, 23), "kittyWalk.gif", "radioKittyWalk", (66, 12, 67, 17)),
    "tnMarbleTransparent": ((18, 36, 25, 25), "marbleTransparentSmall.gif",
                            "radioMarbleTransparent", (66, 42, 57, 17)),
    "tnPulsingLight": ((18, 66, 25, 25), "pulsingLightSmall.gif",
                       "radioPulsingLight", (66, 72, 59, 17)),
    "tnRain": ((18, 96, 25, 25), "rain.gif", "radioRain", (66, 102, 53, 17)),
    "tnSheep": ((164, 4, 25, 30), "bouncingSheepSmall.gif", "radioSheep", (212, 12, 53, 17)),
    "tnSnow": ((164, 36, 25, 25), "snow.gif", "radioSnow", (212, 42, 65, 17)),
    "tnSnowFall": ((164, 66, 25, 25), "snowfall.gif", "radioSnowFall", (212, 72, 65, 17)),
    "tnSwirl1": ((164, 96, 25, 25), "swirl1Small.gif", "radioSwirl", (212, 102, 51, 17)),
}
GIFS_ORDER = [
    "radioSwirl", "radioRain", "radioSnow", "tnSheep", "tnPulsingLight",
    "radioPulsingLight", "tnSnow", "tnMarbleTransparent", "radioSheep",
    "tnSwirl1", "tnSnowFall", "tnRain", "radioKittyWalk",
    "radioMarbleTransparent", "radioSnowFall", "tnKittyWalk",
    "frameBrillornKeyboard_14", "frameBrillornKeyboard_15", "radioNone",
]


def _label(W, name, parent, geometry, stack=None, **props):
    W("QLabel", name, parent, geometry, stack=stack, **props)


def _vline(W, name, geometry, stack):
    W("QFrame", name, "framePhotos", geometry, stack=stack,
      frameShape="QFrame::VLine", frameShadow="QFrame::Sunken")


def _frame_gifs(W):
    W("QFrame", "frameGifs", "framePhotos", (8, 26, 284, 144), stack=7,
      styleSheet="border: 1px solid blue;")
    gifs = {}
    for thumb, (tg, picture, radio, rg) in PRESETS.items():
        # The blue border of frameGifs reaches every thumbnail except the
        # snowfall's, whose sheet does not take it away.
        sheet = "border-radius: none;" if thumb == "tnSnowFall" else NO_BORDER
        gifs[thumb] = ("QLabel", tg, dict(styleSheet=sheet, pixmap=PIC + picture,
                                          scaledContents="true"))
        gifs[radio] = ("QRadioButton", rg, dict(focusPolicy="Qt::NoFocus",
                                                styleSheet=NO_BORDER))
    note = TRANSPARENT_NOTE
    gifs["frameBrillornKeyboard_14"] = ("QLabel", (227, 90, 61, 13), dict(
        styleSheet="".join(note), scaledContents="true"))
    gifs["frameBrillornKeyboard_15"] = ("QLabel", (81, 56, 61, 13), dict(
        styleSheet="".join((note[1], note[0], note[3], note[2])),
        scaledContents="true"))
    gifs["radioNone"] = ("QRadioButton", (122, 124, 51, 17), dict(
        focusPolicy="Qt::NoFocus", styleSheet=NO_BORDER, checked="true"))
    assert sorted(gifs) == sorted(GIFS_ORDER)
    for name in GIFS_ORDER:
        cls, geometry, props = gifs[name]
        W(cls, name, "frameGifs", geometry, **props)


def _size_frame(W, name, geometry, stack, first, second):
    """A boxed pair of size radio buttons: (name, geometry, props) each."""
    W("QFrame", name, "framePhotos", geometry, stack=stack, styleSheet="",
      frameShape="QFrame::Box", frameShadow="QFrame::Sunken")
    for radio, rg, props in (first, second):
        W("QRadioButton", radio, name, rg, focusPolicy="Qt::NoFocus", **props)


def widgets(W):
    W("QFrame", "framePhotos", "centralWidget", (2226, 428, 1068, 262), stack=298,
      styleSheet="background-color: rgb(255, 255, 255);",
      frameShape="QFrame::WinPanel", frameShadow="QFrame::Raised",
      lineWidth="1", midLineWidth="0")

    _label(W, "frameBrillornKeyboard_2", "framePhotos", (425, -2, 260, 67), stack=1,
           styleSheet='color: rgb(0, 0, 0);font: 16pt "MS Shell Dlg 2";'
                      'background-color: transparent;',
           pixmap=PIC + "pictures.png", scaledContents="true")
    W("QCheckBox", "checkBox", "framePhotos", (430, 163, 154, 18), stack=11,
      focusPolicy="Qt::NoFocus",
      styleSheet='font:  8pt "MS Shell Dlg 2";color: rgb(63, 63, 63);',
      checked="false")

    # Display boxes, in the creation order Keys, Keypress, Mouseover, Highlight.
    for target in ["Keys", "Keypress", "Mouseover", "Highlight"]:
        name, geometry, stack = TARGETS[target]["display"]
        blanks = "   " if target == "Keys" else "    "
        props = dict(styleSheet=f"background-color:{blanks}transparent;"
                                "border: 1px solid black;")
        if target == "Keys":
            props["scaledContents"] = "false"
        props["alignment"] = "Qt::AlignCenter"
        _label(W, name, "framePhotos", geometry, stack=stack, **props)

    _frame_gifs(W)

    # The hidden radio buttons share framePhotos and so form one exclusive
    # group; Keys is the target at start.
    for target in TARGET_ORDER:
        name, geometry, stack = TARGETS[target]["radio"]
        props = dict(focusPolicy="Qt::NoFocus")
        if target == "Keys":
            props["checked"] = "true"
        W("QRadioButton", name, "framePhotos", geometry, stack=stack, **props)
    for part in ("line_up", "line_right"):
        for target in TARGET_ORDER:
            name, geometry, stack = TARGETS[target][part]
            _label(W, name, "framePhotos", geometry, stack=stack,
                   styleSheet=CONNECTOR_SHEET)
    for target in TARGET_ORDER:
        name, geometry, stack = TARGETS[target]["folder"]
        _label(W, name, "framePhotos", geometry, stack=stack,
               pixmap=PIC + "iconOpen.gif", scaledContents="true")

    _vline(W, "line_3", (743, 112, 5, 114), 25)
    _vline(W, "line_4", (610, 112, 5, 114), 26)
    # The click hint beside the display boxes: a mouse with a red left button
    # and an arrow.
    _label(W, "label_110", "framePhotos", (306, 206, 5, 4), stack=27,
           styleSheet=RED_MARK)
    _label(W, "label_106", "framePhotos", (291, 194, 31, 35), stack=6,
           styleSheet=LEGEND_MOUSE)
    _label(W, "frameBrillornKeyboard_9", "framePhotos", (632, 190, 95, 19), stack=28,
           styleSheet=SIZE_CAPTION, scaledContents="true")
    # Size of the pictures on keys that type no character: normal or filled.
    _size_frame(W, "frame_5", (632, 210, 94, 48), 29,
                ("expandGif", (4, 26, 63, 17), dict(styleSheet="")),
                ("normalGif", (4, 4, 75, 17), dict(styleSheet="", checked="true")))
    # Size of the pictures on all keys: normal or shrunk to fit.
    _size_frame(W, "frame_6", (632, 114, 94, 48), 30,
                ("normalSize", (4, 4, 77, 17), dict(styleSheet="", checked="false")),
                ("setToFit", (4, 26, 75, 17), dict(checked="true")))
    _label(W, "frameBrillornKeyboard_10", "framePhotos", (632, 94, 55, 19), stack=31,
           styleSheet=SIZE_CAPTION, scaledContents="true")
    for target in TARGET_ORDER:
        name, geometry, stack = TARGETS[target]["caption"]
        _label(W, name, "framePhotos", geometry, stack=stack,
               styleSheet=SMALL_CAPTION, scaledContents="true",
               alignment="Qt::AlignCenter")
    _label(W, "frameBrillornKeyboard_16", "framePhotos", (632, 74, 83, 19), stack=36,
           styleSheet=BOLD_HEADING, scaledContents="true")
    _label(W, "label_230", "framePhotos", (398, 244, 133, 16), stack=37,
           styleSheet='color:  #4e4e4e;font: italic 8pt "MS Shell Dlg 2";')
    _vline(W, "line_30", (158, 36, 3, 110), 38)
    _label(W, "frameBrillornKeyboard_5", "framePhotos", (9, 6, 133, 19), stack=39,
           styleSheet='color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";'
                      'background-color: transparent;font-weight:  bold;',
           scaledContents="true", alignment="Qt::AlignLeft|Qt::AlignVCenter")
    _label(W, "middleBottom_4", "framePhotos", (290, 222, 31, 27), stack=40,
           styleSheet='background-color:   transparent;font: 20pt "Wingdings 3";'
                      'color: rgb(0, 0, 0);',
           scaledContents="false", alignment="Qt::AlignCenter")
    _label(W, "frameBrillornKeyboard_6", "framePhotos", (398, 74, 115, 19), stack=41,
           styleSheet=BOLD_HEADING, scaledContents="true")
    _vline(W, "line_37", (336, 113, 5, 114), 42)

    dx, dy = PARK_SHIFT
    for open_name, clear_name, y, open_stack, clear_stack in TARGET_BUTTONS:
        W("QPushButton", open_name, "centralWidget",
          (OPEN_BUTTON_X + dx, y + dy, 78, 23), stack=open_stack,
          focusPolicy="Qt::NoFocus", styleSheet="", checkable="false")
        W("QPushButton", clear_name, "centralWidget",
          (CLEAR_BUTTON_X + dx, y + dy, 110, 23), stack=clear_stack,
          focusPolicy="Qt::NoFocus", styleSheet="")
