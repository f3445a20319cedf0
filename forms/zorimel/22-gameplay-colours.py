"""The game-play box colour panel `frameGamePlayCM`.

Left: title pictures and the colour-picker legend. Right, in the inner frame
`frameWallpaper_2`: the character colour, the two gradient colours, the
Background/Border choice, the target box (Match This, Your Entry or Both), the
Animate Gradient switches, the gradient type (six samples over the shape
slider), the gradient width and the border width with its spin box. Parked
right of the visible area until the options menu opens the game-play box
styling.
"""

from _sheets import BANNER, GRADIENT_SAMPLES, L1, L1_BUTTON, L2, L3, LEGEND_MOUSE, PIX, RED_MARK
from _sheets import colour_picker

WHITE = "background-color: rgb(255, 255, 255);"
OUTLINED_BOX = "border: 2px solid black;border-radius: 7px;"
SHELL10 = 'font: 10pt "MS Shell Dlg 2";'

def type_sample(W, n, parent):
    """Gradient-type sample n of this panel: grad27<n>, one row at y 47."""
    W("QLabel", f"grad27{n}", parent, (372 + 26 * n, 47, 25, 25),
      styleSheet=GRADIENT_SAMPLES[n])


def width_slider(W, name, parent, y, value, **extra):
    """Horizontal 0..10 slider with a tick at every step."""
    W("QSlider", name, parent, (380, y, 141, 27), focusPolicy="Qt::NoFocus",
      styleSheet="", minimum="0", maximum="10", singleStep="1", pageStep="10",
      value=value, **extra)


def widgets(W):
    P = "frameGamePlayCM"
    W("QFrame", P, "centralWidget", (4010, 4, 979, 271), stack=315, styleSheet=WHITE,
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")

    # The inner frame with every control; no raise list, later lies higher.
    IN = "frameWallpaper_2"
    W("QFrame", IN, P, (366, 8, 605, 258), stack=8, styleSheet=WHITE,
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    width_slider(W, "sliderBorderWidth27", IN, 209, "0", sliderPosition="0",
                 orientation="Qt::Horizontal", invertedAppearance="false",
                 invertedControls="false", tickPosition="QSlider::TicksAbove",
                 tickInterval="1")
    type_sample(W, 2, IN)
    W("QLabel", "label_307", IN, (382, 193, 12, 17), styleSheet=L3)
    W("QLabel", "label_323", IN, (309, 201, 45, 35), styleSheet=L2)
    type_sample(W, 3, IN)
    W("QLabel", "label_324", IN, (309, 71, 53, 35), styleSheet=L2)
    W("QLabel", "label_308", IN, (309, 133, 49, 35), styleSheet=L2)
    W("QLabel", "label_325", IN, (510, 123, 17, 17), styleSheet=L3)
    W("QLabel", "label_326", IN, (522, 231, 79, 16),
      styleSheet='color: rgb(0, 0, 0);font: italic 8pt "MS Shell Dlg 2";')
    W("QSpinBox", "spinBox27", IN, (541, 207, 42, 22), enabled="true",
      focusPolicy="Qt::ClickFocus", readOnly="false", minimum="0", maximum="199",
      value="0")
    W("QLabel", "label_327", IN, (447, 123, 12, 17), styleSheet=L3)
    W("QLabel", "label_328", IN, (2, 180, 37, 49), styleSheet=L2)
    W("QSlider", "hoSlider27", IN, (380, 79, 141, 27), focusPolicy="Qt::NoFocus",
      styleSheet="", maximum="5", value="1", orientation="Qt::Horizontal",
      tickPosition="QSlider::TicksAbove")
    W("QLabel", "label_329", IN, (94, 126, 87, 16), styleSheet=L2)
    type_sample(W, 0, IN)
    W("QLabel", "label_330", IN, (447, 193, 12, 17), styleSheet=L3)
    type_sample(W, 1, IN)

    # Animate Gradient: On/Off and whether both background and border pulse.
    W("QFrame", "frame_10", IN, (248, 16, 357, 30), styleSheet=L1_BUTTON,
      frameShape="QFrame::Box", frameShadow="QFrame::Sunken", lineWidth="2")
    W("QRadioButton", "pulsateOnGamePlay", "frame_10", (12, 6, 36, 17),
      focusPolicy="Qt::NoFocus", styleSheet=SHELL10)
    W("QRadioButton", "pulsateOffGamePlay", "frame_10", (68, 6, 37, 17),
      focusPolicy="Qt::NoFocus", styleSheet=SHELL10, checked="true")
    W("QCheckBox", "animateGradientBothGamePlay", "frame_10", (164, 6, 181, 17),
      focusPolicy="Qt::NoFocus", styleSheet=SHELL10)

    W("QLabel", "label_331", IN, (0, 67, 84, 20), styleSheet=L1)
    W("QLabel", "label_332", IN, (510, 193, 17, 17), styleSheet=L3)
    type_sample(W, 4, IN)
    colour_picker(W, "colorPickerGradBottom27", IN, (186, 91, 45, 45))
    type_sample(W, 5, IN)
    W("QLabel", "label_333", IN, (192, 67, 79, 20), styleSheet=L1)
    W("QLabel", "label_334", IN, (382, 123, 12, 17), styleSheet=L3)
    colour_picker(W, "colorPicker27", IN, (42, 91, 45, 45))
    width_slider(W, "slider27", IN, 139, "5", orientation="Qt::Horizontal",
                 invertedControls="false", tickPosition="QSlider::TicksAbove",
                 tickInterval="1")
    W("QLabel", "label_245", IN, (0, 6, 179, 20), styleSheet=L1,
      alignment="Qt::AlignLeft|Qt::AlignVCenter")

    # Background or border of the boxes.
    W("QFrame", "frame_19", IN, (188, 174, 108, 58), styleSheet="",
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    W("QRadioButton", "borderGamePlay", "frame_19", (4, 36, 93, 17),
      focusPolicy="Qt::NoFocus", styleSheet=L1_BUTTON)
    W("QRadioButton", "backgroundGamePlay", "frame_19", (4, 10, 105, 17),
      focusPolicy="Qt::NoFocus", styleSheet=L1_BUTTON, checked="true")

    colour_picker(W, "colorPicker29", IN, (112, 2, 45, 45))

    # Target box: Match This, Your Entry or Both (13pt bold from the frame).
    W("QFrame", "frame_27", IN, (48, 166, 112, 77), styleSheet=L1_BUTTON,
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    W("QRadioButton", "matchThisCm", "frame_27", (9, 4, 128, 17),
      focusPolicy="Qt::NoFocus", styleSheet="", checked="false")
    W("QRadioButton", "yourEntryCm", "frame_27", (9, 32, 100, 17),
      focusPolicy="Qt::NoFocus", styleSheet="")
    W("QRadioButton", "yourEntryCm_2", "frame_27", (9, 58, 82, 17),
      focusPolicy="Qt::NoFocus", checked="true")

    W("QFrame", "line_31", IN, (172, 174, 3, 68),
      frameShape="QFrame::VLine", frameShadow="QFrame::Sunken")
    W("QLabel", "label_197", IN, (2, 236, 362, 28),
      styleSheet='font: italic 10pt "Calibri";background-color: transparent;'
                 "color: rgb(0, 0, 0);")
    W("QCheckBox", "gamePlayCb", IN, (126, 150, 94, 17), focusPolicy="Qt::NoFocus")
    W("QLabel", "label_296", IN, (252, -4, 147, 21), styleSheet=L1)

    # The rest of the panel; `stack` is the panel's raise list.
    colour_picker(W, "colorPickerD_8", P, (164, 231, 30, 30), stack=1)
    W("QLabel", "label_118", P, (130, 226, 31, 35), stack=2,
      styleSheet=LEGEND_MOUSE)
    W("QLabel", "label_252", P, (100, 108, 152, 37), stack=3,
      styleSheet='font: 16pt "Covington";',
      pixmap=PIX + "gamePlay3.png", scaledContents="true")
    W("QLabel", "label_253", P, (202, 229, 55, 31), stack=4,
      pixmap=PIX + "cp.png", scaledContents="true")
    W("QLabel", "label_254", P, (144, 238, 6, 4), stack=5,
      styleSheet=RED_MARK)
    W("QLabel", "colorMadness_15", P, (10, 8, 333, 59), stack=6,
      styleSheet=BANNER,
      pixmap=PIX + "transparent_text_effectCov.png", scaledContents="true")
    W("QFrame", "line_21", P, (356, 6, 3, 250), stack=7,
      frameShape="QFrame::VLine", frameShadow="QFrame::Sunken")
    W("QLabel", "label_257", P, (180, 180, 20, 23), stack=9, styleSheet=OUTLINED_BOX)
    W("QLabel", "label_258", P, (156, 180, 20, 23), stack=10, styleSheet=OUTLINED_BOX)
