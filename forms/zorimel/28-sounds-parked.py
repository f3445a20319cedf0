# The sounds panel: the sound every keystroke plays. Eleven supplied sounds
# (each a radio button with a play icon that previews the sound when the mouse
# enters it), a WAV file of the user's own, or none. The frame waits right of
# the window and is moved to (0, 0) when the panel opens; its children are
# raised in a list of their own. The chooser frame_28 is not raised.

PIC = ":/new/prefix1/"
PLAY_SHEET = 'font: 14pt "Webdings";color: #6e6e6e;'
CONNECTOR_SHEET = "border: 1px  solid  black;background-color: rgb(255, 255, 255);"

# The chooser is two columns of six rows, 26 pixels apart. Radio buttons
# stand at x 2 and 135, play icons at x 86 and 226.
RADIO_X = (2, 135)
ICON_X = (86, 226)
ROW_PITCH = 26


def radio_geometry(column, row, width):
    return (RADIO_X[column], 4 + ROW_PITCH * row, width, 17)


def icon_geometry(column, row):
    return (ICON_X[column], 2 + ROW_PITCH * row, 22, 22)


def play_icon(W, name, parent, geometry, stack=None):
    W("QLabel", name, parent, geometry, stack=stack, styleSheet=PLAY_SHEET,
      pixmap=PIC + "playLabel.png", scaledContents="false")


# Children of frame_28 in creation order.
#   ("radio", name, column, row, width, extra props)
#   ("icon", name, column, row)
#   ("item", class, name, geometry, props)
UNCHECKED = dict(checked="false")
CHOOSER = [
    ("item", "QRadioButton", "audioNone", (116, 162, 48, 17),
     dict(focusPolicy="Qt::NoFocus", checked="true")),
    ("radio", "useUploadedAudio", 1, 5, 68, dict(enabled="false")),
    ("radio", "audioQuack", 0, 2, 60, UNCHECKED),
    ("radio", "audioExplosion", 1, 2, 72, UNCHECKED),
    ("radio", "audioBark", 0, 0, 66, UNCHECKED),
    ("radio", "audioMeow", 0, 1, 76, UNCHECKED),
    ("item", "QFrame", "line_33", (121, 16, 3, 128),
     dict(frameShape="QFrame::VLine", frameShadow="QFrame::Sunken")),
    ("radio", "audioPhoton", 0, 3, 60, UNCHECKED),
    ("radio", "audioPhoton2", 0, 4, 58, dict(styleSheet="", checked="false")),
    # "II" beside the second "Photon".
    ("item", "QLabel", "label_9", (56, 104, 16, 18),
     dict(styleSheet='color: rgb(0, 0, 0);font: italic 8pt "MS Shell Dlg 2";')),
    ("radio", "audioWhistle", 0, 5, 62, dict(styleSheet="", checked="false")),
    ("radio", "audioBubble", 1, 0, 62, dict(styleSheet="", checked="false")),
    ("item", "QFrame", "line_34", (16, 78, 40, 3),
     dict(frameShape="QFrame::HLine", frameShadow="QFrame::Sunken")),
    ("icon", "playMeow", 0, 1),
    ("icon", "playQuack", 0, 2),
    ("icon", "playBark", 0, 0),
    ("radio", "audioChime1", 1, 1, 72, UNCHECKED),
    ("icon", "playPhoton", 0, 3),
    ("icon", "playPhoton2", 0, 4),
    ("icon", "playWhistle", 0, 5),
    ("icon", "playTypewriter", 1, 4),
    ("icon", "playExplosion", 1, 2),
    ("icon", "playChime1", 1, 1),
    ("icon", "playBubble", 1, 0),
    ("radio", "audioTypewriter", 1, 4, 74, UNCHECKED),
    ("icon", "playMinigun", 1, 3),
    ("radio", "audioMinigun", 1, 3, 74, UNCHECKED),
    ("item", "QFrame", "line_32", (6, 158, 236, 3),
     dict(frameShape="QFrame::HLine", frameShadow="QFrame::Sunken")),
]


def _chooser(W):
    for entry in CHOOSER:
        kind = entry[0]
        if kind == "radio":
            _, name, column, row, width, props = entry
            W("QRadioButton", name, "frame_28", radio_geometry(column, row, width),
              focusPolicy="Qt::NoFocus", **props)
        elif kind == "icon":
            _, name, column, row = entry
            play_icon(W, name, "frame_28", icon_geometry(column, row))
        else:
            _, cls, name, geometry, props = entry
            W(cls, name, "frame_28", geometry, **props)


def widgets(W):
    W("QFrame", "frameAudio", "centralWidget", (3414, 310, 426, 262), stack=339,
      styleSheet="background-color: rgb(255, 255, 255);",
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    W("QLabel", "openFolderAudio", "frameAudio", (300, 118, 25, 25), stack=2,
      pixmap=PIC + "iconOpen.gif", scaledContents="true")
    # mouse_5, playChime1_2 and mouse_11 form a picture sentence at the lower
    # right: an arrow, a play icon and a mouse ("move the mouse over a play
    # icon"). playChime1_2 is a picture only and plays nothing.
    W("QLabel", "mouse_11", "frameAudio", (354, 238, 35, 21), stack=3,
      font='family="Calibri"', mouseTracking="true",
      styleSheet="background-color: transparent;",
      pixmap=PIC + "mouse2.png", scaledContents="true",
      alignment="Qt::AlignLeft|Qt::AlignVCenter")
    W("QLabel", "label_266", "frameAudio", (82, 0, 278, 50), stack=4,
      styleSheet="background-color: transparent;",
      pixmap=PIC + "soundEffects1.png", scaledContents="true",
      alignment="Qt::AlignCenter")
    play_icon(W, "playChime1_2", "frameAudio", (324, 236, 22, 22), stack=5)
    play_icon(W, "playUploadedAudio", "frameAudio", (392, 123, 22, 22), stack=6)
    W("QLabel", "label_267", "frameAudio", (4, 52, 408, 16), stack=7,
      styleSheet='color: rgb(0, 0, 0);font: italic 10pt "MS Shell Dlg 2";',
      alignment="Qt::AlignCenter")
    W("QFrame", "frame_28", "frameAudio", (12, 78, 254, 182), stack=8,
      styleSheet="background-color: white;",
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    _chooser(W)
    W("QLabel", "mouse_5", "frameAudio", (298, 238, 19, 16), stack=9,
      font='family="Wingdings 3" size=16 bold=false italic=false weight=50',
      mouseTracking="true",
      styleSheet='font: 16pt "Wingdings 3";color: black;background-color: transparent;',
      alignment="Qt::AlignLeft|Qt::AlignVCenter")
    W("QLabel", "radioLineMain_3", "frameAudio", (310, 132, 54, 1), stack=1,
      styleSheet=CONNECTOR_SHEET)
    W("QLabel", "label_268", "frameAudio", (316, 147, 86, 16), stack=10,
      styleSheet='color:   #6e6e6e;font: italic 8pt "MS Shell Dlg 2";')
    W("QFrame", "line_36", "frameAudio", (282, 111, 3, 114), stack=11,
      frameShape="QFrame::VLine", frameShadow="QFrame::Sunken")
