"""The parts of a shadow setting, shared by the shadows panel and the
game-play box shadow panels: their own style sheets, the corner pad and the
distance slider.

A module, not a table (see tools/formgen/FORMAT.md).
"""

from _sheets import PIX

# Shared own style sheets.
A = 'color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";'
B = 'color: rgb(0, 0, 0);font: 10pt "Calibri";background-color:  transparent;'
C = "background-color: transparent;"
D = "background-color:white;"
E1 = "background-color:   #484848;"
E2 = "background-color:  #484848;"
F = 'color: rgb(0, 0, 0);font: 8pt "MS Shell Dlg 2";'
G = ('color: rgb(0, 0, 0);font: 10pt "MS Shell Dlg 2";font-weight:  bold;'
     "background-color: transparent;")
H = 'color: rgb(0, 0, 0);font: italic 8pt "MS Shell Dlg 2";'
I = ('color:  #6e6e6e;font: italic 8pt "MS Shell Dlg 2";font-weight: bold;'
     "background-color: transparent;")
J = 'color: rgb(0, 0, 0);font: 9pt "MS Shell Dlg 2";background-color: transparent;'
K = "background-color: rgb(255, 255, 255);"
# A check box has no sheet of its own and takes its panel's white: a
# transparent background of its own would leave its box empty.
CHECK = ""


def corner_pad(W, name, parent, x, y, suffix, stack=None):
    """A 77 x 52 pad: four sibling radio buttons (one exclusive group, the
    bottom-right one checked) and a corner picture beside each."""
    W("QFrame", name, parent, (x, y, 77, 52), stack=stack, styleSheet=D)
    for corner, geom, extra in (
            ("bottomRight", (62, 30, 15, 17), {"checked": "true"}),
            ("topLeft", (2, 6, 15, 17), {}),
            ("topRight", (62, 6, 15, 17), {}),
            ("bottomLeft", (2, 30, 15, 17), {})):
        W("QRadioButton", corner + suffix, name, geom, focusPolicy="Qt::NoFocus", **extra)
    for corner, geom in (("bottomLeft", (18, 30, 19, 19)), ("topLeft", (18, 5, 19, 19)),
                         ("bottomRight", (40, 30, 19, 19)), ("topRight", (40, 5, 19, 19))):
        W("QLabel", corner + "Lab" + suffix, name, geom, styleSheet=A,
          pixmap=PIX + corner + "Pix.png")


def distance_slider(W, name, parent, x, y=14, stack=None, sheet=None):
    """Vertical 0..4 slider standing at 2, maximum at the top; `sheet` None
    gives it no own style sheet."""
    props = {"focusPolicy": "Qt::NoFocus"}
    if sheet is not None:
        props["styleSheet"] = sheet
    W("QSlider", name, parent, (x, y, 27, 85), stack=stack, **props, minimum="0",
      maximum="4", pageStep="5", value="2", orientation="Qt::Vertical",
      invertedAppearance="false", tickPosition="QSlider::TicksAbove")
