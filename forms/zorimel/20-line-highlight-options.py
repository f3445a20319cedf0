"""The line-highlight options panel `frameLinehighlight`.

Styles the crosshair bars: main and gradient colour pickers, the target
(horizontal, vertical or both bars), six gradient-type samples over the shape
slider, the gradient width, and two sample keys that show the bars under or
over the keys. Parked far right of the visible area; the top bar's "Options"
button brings it in.
"""

from _sheets import BANNER, GRADIENT_SAMPLES, L1, L1_BUTTON, L2, L3, LEGEND_MOUSE, PIX, RED_MARK
from _sheets import colour_picker

L4 = "background-color: rgb(0, 0, 255);"
L5 = "background-color: rgb(0, 0, 0);"
L6 = "background-color: transparent;color: rgb(255, 255, 255);"
L7 = "background-color:   transparent;color: white;"


def type_sample(W, n, parent, stack):
    """Gradient-type sample n of this panel: grad6<n>, one row at y 50."""
    W("QLabel", f"grad6{n}", parent, (708 + 26 * n, 50, 25, 25), stack=stack,
      styleSheet=GRADIENT_SAMPLES[n])


def widgets(W):
    P = "frameLinehighlight"
    W("QFrame", P, "centralWidget", (5090, 2, 876, 271), stack=794,
      styleSheet="background-color: rgb(255, 255, 255);",
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")

    # Children in creation order; `stack` is the panel's raise list.
    colour_picker(W, "colorPickerD_10", P, (156, 231, 30, 30), stack=1)
    W("QLabel", "label_377", P, (122, 226, 31, 35), stack=2, styleSheet=LEGEND_MOUSE)
    W("QLabel", "label_378", P, (136, 108, 70, 30), stack=9, styleSheet="",
      pixmap=PIX + "Lines.png", scaledContents="true")
    W("QLabel", "label_379", P, (194, 229, 55, 31), stack=3,
      pixmap=PIX + "cp.png", scaledContents="true")
    W("QLabel", "label_380", P, (136, 238, 6, 4), stack=4, styleSheet=RED_MARK)
    W("QLabel", "colorMadness_17", P, (6, 8, 333, 59), stack=5, styleSheet=BANNER,
      pixmap=PIX + "transparent_text_effectCov.png", scaledContents="true")
    W("QFrame", "line_41", P, (344, 6, 3, 250), stack=6,
      frameShape="QFrame::VLine", frameShadow="QFrame::Sunken")
    W("QLabel", "label_381", P, (172, 180, 4, 28), stack=7,
      styleSheet="background-color: black;")
    W("QLabel", "label_382", P, (166, 186, 28, 4), stack=8,
      styleSheet="background-color: black;")
    W("QLabel", "label_372", P, (540, 88, 79, 20), stack=10, styleSheet=L1)

    # The target group: which bars a colour or gradient change applies to.
    W("QFrame", "frame_40", P, (472, 190, 102, 76), stack=11, styleSheet="",
      frameShape="QFrame::StyledPanel", frameShadow="QFrame::Raised")
    W("QRadioButton", "lhHorizontalRadio", "frame_40", (4, 6, 105, 17),
      focusPolicy="Qt::NoFocus", styleSheet=L1_BUTTON, checked="false")
    W("QRadioButton", "lhVerticalRadio", "frame_40", (4, 30, 81, 17),
      focusPolicy="Qt::NoFocus", styleSheet=L1_BUTTON, checked="false")
    W("QRadioButton", "lhBothRadio", "frame_40", (4, 54, 68, 17),
      focusPolicy="Qt::NoFocus", styleSheet=L1_BUTTON, checked="true")

    W("QLabel", "label_362", P, (646, 74, 53, 35), stack=12, styleSheet=L2)
    W("QSlider", "slider6", P, (716, 142, 141, 27), stack=13, focusPolicy="Qt::NoFocus",
      styleSheet="", minimum="0", maximum="10", singleStep="1", pageStep="10",
      value="5", orientation="Qt::Horizontal", invertedControls="false",
      tickPosition="QSlider::TicksAbove", tickInterval="1")
    W("QLabel", "label_364", P, (846, 126, 17, 17), stack=14, styleSheet=L3)
    type_sample(W, 3, P, 15)
    W("QLabel", "label_367", P, (416, 204, 37, 49), stack=16, styleSheet=L2)
    type_sample(W, 2, P, 17)
    colour_picker(W, "colorPickerGradBottom6", P, (534, 112, 45, 45), stack=18)
    colour_picker(W, "colorPickerKeyboard", P, (390, 112, 45, 45), stack=19)
    W("QLabel", "label_339", P, (742, 175, 94, 16), stack=20, styleSheet=L1)
    W("QLabel", "label_363", P, (646, 136, 49, 35), stack=21, styleSheet=L2)
    W("QLabel", "label_366", P, (784, 126, 12, 17), stack=22, styleSheet=L3)
    type_sample(W, 1, P, 23)
    type_sample(W, 0, P, 24)
    W("QLabel", "label_370", P, (350, 88, 84, 20), stack=25, styleSheet=L1)
    W("QLabel", "liHordisplay", P, (428, 58, 108, 5), stack=26, styleSheet=L4)
    type_sample(W, 5, P, 27)
    W("QLabel", "label_368", P, (436, 147, 87, 16), stack=28, styleSheet=L2)
    W("QLabel", "label_373", P, (718, 126, 12, 17), stack=29, styleSheet=L3)
    W("QSlider", "hoSlider6", P, (716, 82, 141, 27), stack=30, focusPolicy="Qt::NoFocus",
      styleSheet="", maximum="5", value="1", orientation="Qt::Horizontal",
      tickPosition="QSlider::TicksAbove")
    W("QLabel", "lhVertDisplay", P, (480, 6, 5, 108), stack=31, styleSheet=L4)
    type_sample(W, 4, P, 32)

    # Two sample keys: a black face, " A " top left and "a " bottom right,
    # crossed by a horizontal and a vertical bar.
    W("QLabel", "liHordisplay_2", P, (708, 248, 66, 5), stack=33, styleSheet=L4)
    W("QLabel", "linePosition1BG", P, (714, 206, 54, 54), stack=34, styleSheet=L5)
    W("QLabel", "linePosition2BG", P, (798, 206, 54, 54), stack=35, styleSheet=L5)
    W("QLabel", "linePosition1Lowercase", P, (714, 206, 54, 54), stack=36, styleSheet=L6,
      alignment="Qt::AlignRight|Qt::AlignBottom")
    W("QLabel", "liHordisplay_3", P, (794, 248, 66, 5), stack=37, styleSheet=L4)
    W("QLabel", "linePosition1Uppercase", P, (714, 206, 54, 54), stack=38, styleSheet=L6,
      alignment="Qt::AlignLeft|Qt::AlignTop")
    W("QLabel", "lhVertDisplay_2", P, (838, 200, 5, 66), stack=39, styleSheet=L4)
    W("QLabel", "linePosition2Lowercase", P, (798, 206, 54, 54), stack=40, styleSheet=L7,
      alignment="Qt::AlignRight|Qt::AlignBottom")
    W("QLabel", "linePosition2Uppercase", P, (798, 206, 54, 54), stack=41, styleSheet=L7,
      alignment="Qt::AlignLeft|Qt::AlignTop")
    W("QLabel", "lhVertDisplay_3", P, (754, 200, 5, 66), stack=42, styleSheet=L4)
