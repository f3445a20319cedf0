"""Style sheets and small builders shared by several panel tables.

A module, not a table: the generator reads no widgets from files whose names
start with `_`; tables import them (`from _sheets import PIX, L1`).
"""

PIX = ":/new/prefix1/"

# Calibri captions of the options panels: bold 13pt headings, bold 10pt
# labels and plain 10pt scale numbers.
L1 = ('font: 13pt "Calibri";background-color: transparent;font-weight: bold;'
      "color: rgb(0, 0, 0);")
L2 = ('font: 10pt "Calibri";background-color: transparent;font-weight: bold;'
      "color: rgb(0, 0, 0);")
L3 = 'color: rgb(0, 0, 0);font: 10pt "Calibri";'
# The bold 13pt caption of a radio button or check box, and of a frame whose
# sheet its buttons take: the same as L1 without the transparent background.
# A background in a button's sheet, or in a frame's sheet without a selector,
# fills the button's indicator too, and a transparent one leaves a grey disc
# or an empty box without its white centre.
L1_BUTTON = 'font: 13pt "Calibri";font-weight: bold;color: rgb(0, 0, 0);'

# The colour-picker legend under the options panels: the mouse glyph, the red
# mark on the picker thumbnail; and the banner picture of a panel.
LEGEND_MOUSE = 'color: rgb(0, 0, 0);font: 22pt "Wingdings";'
RED_MARK = "background-color: rgb(255, 0, 0);border-radius: none;"
BANNER = 'color: rgb(0, 0, 0);font: 16pt "MS Shell Dlg 2";'

# Gradient-type samples, gold to black: solid, vertical, horizontal and
# diagonal linear, radial, repeating radial. The same six sheets serve every
# gradient editor of the window.
_BOLD13 = 'font: 13pt "Calibri";font-weight: bold;'
GRADIENT_SAMPLES = (
    'background-color: gold;font: 10pt "Calibri";font-weight: bold;',
    "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1,\n"
    "stop: 0 gold,      stop: 1 black);" + _BOLD13,
    "background-color: qlineargradient(x1: 0, y1: 0,   x2: 1,      y2: 0,  \n"
    "stop: 0 gold,      stop: 1 black);" + _BOLD13,
    "background-color: qlineargradient(x1: .8, y1: .8,   x2: 0,   y2: 0,  \n"
    "stop: 0 gold,      stop: 1 black);" + _BOLD13,
    "background-color:  qradialgradient( cx:  .5,    cy:  .5,    radius: .5,     "
    "fx:0.5,     fy:0.5,      \nstop: 0 gold,      stop: 1 black);" + _BOLD13,
    "background-color:  qradialgradient(spread:repeat, cx:  .5,    cy:  .5,    "
    "radius: .1,     fx:0.5,     fy:0.5,      stop: 0 gold,      stop: 1 black);",
)


def colour_picker(W, name, parent, geometry, stack=None):
    """A colour-picker picture, scaled to its label, with an empty own sheet."""
    W("QLabel", name, parent, geometry, stack=stack, styleSheet="",
      pixmap=PIX + "colorPicker.png", scaledContents="true")
