# The wallpaper picture frame (the smaller half of the pictures panel), the
# wallpaper colour frame of the colour panel, and the three swap buttons of
# the central widget.
#
# framePhotosMain loads a picture of the user's own as wallpaper and sets
# whether it is stretched, tiled and where it is aligned (a 3 x 3 grid of
# arrow pickers). It waits right of the window and is moved to (756, 74),
# over the right part of framePhotos, when the pictures panel opens. Its
# children are raised in a list of their own.
#
# frameWallpaper lies over the Wallpaper page of the colour panel (moved to
# (383, 0) when that panel opens) and holds the wallpaper's gradient editor:
# main and gradient colour pickers, six gradient-type samples above the six
# positions of hoSlider7, the gradient width, the border width (slider 0-10,
# spin box 0-1500), the target (background or border), and the X-ray vision
# switch of the colour panel. Its sheet makes the frame itself transparent so
# the page shows through; it names the frame, because a sheet without a
# selector reaches every control inside: the spin box would lose its frame and
# arrow buttons and the radios the white centres of their indicators. Nothing
# in it is raised: creation order is stacking order.

from _sheets import L1_BUTTON

PIC = ":/new/prefix1/"
CAPTION_SHEET = 'color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";'
TRANSPARENT = "background-color:   transparent;"

# The alignment pickers in frame_4, in creation order: geometry, picture,
# own sheet. A click checks the matching hidden radio button of the hidden
# 3 x 3 grid and aligns the wallpaper picture.
PICKERS = [
    ("rightTop_2", (66, 8, 29, 24), "topright1.png", TRANSPARENT),
    ("middleTop_2", (37, 4, 26, 30), "arrowUp.png", TRANSPARENT),
    ("leftBottom_2", (10, 60, 26, 30), "downleft1.png", TRANSPARENT),
    ("alignLeft_2", (8, 36, 26, 25), "left.PNG", ""),
    ("alignCenter_2", (36, 34, 28, 28), "veryCenter.PNG", ""),
    ("leftTop_2", (10, 8, 27, 29), "topleft1.png", TRANSPARENT),
    ("alignRight_2", (66, 36, 28, 23), "right.PNG", ""),
    # The picture's arrow points to the lower right despite its name.
    ("rightBottom_2", (64, 60, 27, 25), "bottomLeft1.png", TRANSPARENT),
    ("middleBottom_2", (39, 62, 25, 30), "arrowDown.png", TRANSPARENT),
]

# Sheets of the wallpaper colour frame.
BOLD_CAPTION = ('font: 10pt "Calibri";background-color: transparent;'
                'font-weight: bold;color: rgb(0, 0, 0);')
BIG_CAPTION = ('font: 13pt "Calibri";background-color: transparent;'
               'font-weight: bold;color: rgb(0, 0, 0);')
SCALE = 'color: rgb(0, 0, 0);font: 10pt "Calibri";'
SAMPLE_FONT = 'font: 13pt "Calibri";font-weight: bold;'
STOPS = "stop: 0 gold,      stop: 1 black);"
# The six gradient-type samples, type 0 (none) to 5, one above each position
# of hoSlider7, 26 pixels apart.
SAMPLE_SHEETS = [
    'background-color: gold;font: 10pt "Calibri";font-weight: bold;',
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,\n"
    + STOPS + SAMPLE_FONT,
    "background-color: qlineargradient(x1: 0, y1: 0,   x2: 1,      y2: 0,  \n"
    + STOPS + SAMPLE_FONT,
    "background-color: qlineargradient(x1: .8, y1: .8,   x2: 0,   y2: 0,  \n"
    + STOPS + SAMPLE_FONT,
    "background-color:  qradialgradient( cx:  .5,    cy:  .5,    radius: .5,"
    "     fx:0.5,     fy:0.5,      \n" + STOPS + SAMPLE_FONT,
    "background-color:  qradialgradient(spread:repeat, cx:  .5,    cy:  .5,"
    "    radius: .1,     fx:0.5,     fy:0.5,      " + STOPS,
]


def sample(n):
    return ("QLabel", f"grad7{n}", (372 + 26 * n, 47, 25, 25),
            dict(styleSheet=SAMPLE_SHEETS[n]))


def caption(name, geometry, sheet=BOLD_CAPTION, **props):
    return ("QLabel", name, geometry, dict(styleSheet=sheet, **props))


def picker(name, geometry):
    return ("QLabel", name, geometry, dict(
        styleSheet="", pixmap=PIC + "colorPicker.png", scaledContents="true"))


def border_width_slider():
    return dict(focusPolicy="Qt::NoFocus", styleSheet="", minimum="0",
                maximum="10", singleStep="1", pageStep="10", value="0",
                sliderPosition="0", orientation="Qt::Horizontal",
                invertedAppearance="false", invertedControls="false",
                tickPosition="QSlider::TicksAbove", tickInterval="1")


LEFT = "Qt::AlignLeft|Qt::AlignVCenter"

# Children of frameWallpaper in creation order; the group box and frame_8
# bring their own children (see _wallpaper_colours).
WALLPAPER_COLOURS = [
    ("QSlider", "sliderBorderWidth5", (380, 209, 141, 27), border_width_slider()),
    sample(2),
    caption("label_302", (382, 193, 12, 17), SCALE),
    caption("label_314", (309, 201, 45, 35)),
    sample(3),
    caption("label_315", (309, 71, 53, 35)),
    caption("label_305", (309, 133, 49, 35)),
    ("QGroupBox", "groupBox_7", (178, 32, 118, 16),
     dict(styleSheet="border: none;", flat="false")),
    caption("label_312", (510, 123, 17, 17), SCALE),
    caption("label_306", (522, 231, 79, 16),
            'color: rgb(0, 0, 0);font: italic 8pt "MS Shell Dlg 2";'),
    ("QSpinBox", "spinBox5", (541, 207, 55, 22),
     dict(focusPolicy="Qt::ClickFocus", readOnly="false", minimum="0",
          maximum="1500")),
    caption("label_319", (447, 123, 12, 17), SCALE),
    caption("label_318", (50, 197, 37, 49)),
    ("QSlider", "hoSlider7", (380, 79, 141, 27),
     dict(focusPolicy="Qt::NoFocus", styleSheet="", maximum="5", value="1",
          orientation="Qt::Horizontal", tickPosition="QSlider::TicksAbove")),
    caption("label_303", (92, 175, 87, 16)),
    sample(0),
    caption("label_313", (447, 193, 12, 17), SCALE),
    sample(1),
    caption("label_309", (0, 107, 84, 20), BIG_CAPTION),
    caption("label_304", (510, 193, 17, 17), SCALE),
    caption("label_181", (178, 6, 131, 20),
            'font: italic 11pt "Jokerman";background-color: transparent;'
            'font-weight: bold;color: rgb(0, 0, 0);', alignment=LEFT),
    sample(4),
    picker("colorPickerGradBottom7", (186, 131, 45, 45)),
    sample(5),
    caption("label_316", (192, 107, 79, 20), BIG_CAPTION),
    caption("label_301", (382, 123, 12, 17), SCALE),
    picker("colorPickerWallpaper", (42, 131, 45, 45)),
    ("QSlider", "slider7", (380, 139, 141, 27),
     dict(focusPolicy="Qt::NoFocus", styleSheet="", minimum="0", maximum="10",
          singleStep="1", pageStep="10", value="5",
          orientation="Qt::Horizontal", invertedControls="false",
          tickPosition="QSlider::TicksAbove", tickInterval="1")),
    caption("label_131", (0, 6, 179, 20), BIG_CAPTION, alignment=LEFT),
    ("QFrame", "frame_8", (92, 199, 120, 43),
     dict(styleSheet="", frameShape="QFrame::StyledPanel",
          frameShadow="QFrame::Raised")),
]

# Radio buttons inside the frame's containers, in creation order.
WALLPAPER_COLOUR_RADIOS = {
    # X-ray vision: the left button reads "Off" and is checked; the right one
    # ("On") hides most of the screen so that the wallpaper shows.
    "groupBox_7": [
        ("xRayColorMadnessOn", (2, 1, 44, 17), dict(styleSheet="", checked="true")),
        ("xRayColorMadnessOff", (52, 1, 36, 17), dict(checked="false")),
    ],
    # Target of the colour: the wallpaper's border or its background (checked).
    "frame_8": [
        ("borderWallpaper", (4, 26, 93, 17), dict(styleSheet=L1_BUTTON)),
        ("backgroundWallpaper", (4, 2, 105, 17),
         dict(styleSheet=L1_BUTTON, checked="true")),
    ],
}


# Swap buttons: each swaps the main and the gradient colour of its area.
# (name, parked geometry, stacking position)
SWAP_BUTTONS = [
    ("swapGradient7", (3806, 614, 30, 27), 306),    # wallpaper
    ("swapGradient27", (3798, 656, 30, 27), 351),   # game-play boxes
    ("swapGradient6", (5010, 284, 30, 27), 799),    # line-highlight bars
]
SWAP_SHEET = 'color: rgb(0, 0, 0);font: 18pt "Wingdings 3";'


def _yes_no_frame(W, name, geometry, stack, first, second):
    """A boxed pair of radio buttons; the first one is created first and checked."""
    W("QFrame", name, "framePhotosMain", geometry, stack=stack, styleSheet="",
      frameShape="QFrame::Box", frameShadow="QFrame::Sunken")
    (n1, g1), (n2, g2) = first, second
    W("QRadioButton", n1, name, g1, focusPolicy="Qt::NoFocus", checked="true")
    W("QRadioButton", n2, name, g2, focusPolicy="Qt::NoFocus")


def widgets(W):
    W("QFrame", "framePhotosMain", "centralWidget", (3310, 488, 301, 186), stack=348,
      styleSheet="background-color:  white;",
      frameShape="QFrame::NoFrame", frameShadow="QFrame::Plain", lineWidth="0")
    _yes_no_frame(W, "frame_2", (132, 144, 85, 42), 2,
                  ("repeatNo", (10, 22, 69, 17)), ("repeatYes", (10, 6, 59, 17)))
    _yes_no_frame(W, "frame_3", (132, 74, 85, 42), 3,
                  ("stretchNo", (10, 22, 39, 17)), ("stretchYes", (10, 2, 37, 17)))
    W("QLabel", "label_23", "framePhotosMain", (228, 54, 65, 19), stack=4,
      styleSheet=CAPTION_SHEET, alignment="Qt::AlignLeft|Qt::AlignVCenter")
    W("QFrame", "frame_4", "framePhotosMain", (12, 90, 105, 96), stack=5,
      styleSheet="background-color: white;",
      frameShape="QFrame::Box", frameShadow="QFrame::Sunken")
    for name, geometry, picture, sheet in PICKERS:
        W("QLabel", name, "frame_4", geometry, styleSheet=sheet,
          pixmap=PIC + picture, scaledContents="false",
          alignment="Qt::AlignCenter")
    W("QLabel", "openFolderMain", "framePhotosMain", (8, 28, 25, 25), stack=6,
      pixmap=PIC + "iconOpen.gif", scaledContents="true")
    W("QLabel", "label_7", "framePhotosMain", (132, 124, 85, 19), stack=7,
      styleSheet=CAPTION_SHEET)
    W("QLabel", "frameBrillornKeyboard_8", "framePhotosMain", (12, 66, 101, 19),
      stack=8, styleSheet=CAPTION_SHEET, scaledContents="true")
    W("QLabel", "label_14", "framePhotosMain", (132, 54, 86, 19), stack=9,
      styleSheet=CAPTION_SHEET)
    W("QLabel", "radioLineMain", "framePhotosMain", (24, 42, 54, 1), stack=1,
      styleSheet="border: 1px  solid  black;background-color: rgb(255, 255, 255);")
    W("QLabel", "frameBrillornKeyboard_19", "framePhotosMain", (10, 0, 83, 19),
      stack=10, styleSheet=CAPTION_SHEET + "font-weight:  bold;",
      scaledContents="true")

    W("QFrame", "frameWallpaper", "centralWidget", (3344, 22, 616, 247), stack=296,
      styleSheet="QFrame#frameWallpaper { background-color: transparent; }",
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    for cls, name, geometry, props in WALLPAPER_COLOURS:
        W(cls, name, "frameWallpaper", geometry, **props)
        for radio, rg, rprops in WALLPAPER_COLOUR_RADIOS.get(name, []):
            W("QRadioButton", radio, name, rg, focusPolicy="Qt::NoFocus", **rprops)

    for name, geometry, stack in SWAP_BUTTONS:
        W("QPushButton", name, "centralWidget", geometry, stack=stack,
          focusPolicy="Qt::NoFocus", styleSheet=SWAP_SHEET)
