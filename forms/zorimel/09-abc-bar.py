# The ABC bar: the 94 characters in small square cells above the keyboard.
#
# Cell rN shows the character of index N - 1 and lies on top of its background
# rNbg, which has the same rectangle. Rows A and B hold the letters (uppercase
# above lowercase, one column per letter); rows C and D the digits and symbols
# in four groups, one per keyboard row, the shifted character of a key directly
# above its unshifted one. Each group has a "Row" caption and a pointing hand
# at its left.

CELL = 28

ROW_A_Y = 266   # uppercase letters r27..r52
ROW_B_Y = 294   # lowercase letters r1..r26
ROW_C_Y = 330   # shifted digits and symbols
ROW_D_Y = 358   # unshifted digits and symbols

LETTERS_X = 214  # x of the columns of a/A

# Rows C and D, one entry per column: (x, shifted cell, unshifted cell).
# Groups 1, 2 and 4 sit on the grid x = 186 + 28 * j; the two columns of
# group 3 stand 2 pixels right of that grid.
def _grid(j):
    return 186 + CELL * j

SYMBOL_COLUMNS = (
    # group 1, the number row: ~ ! @ # $ % ^ & * ( ) _ +  over  ` 1 ... 0 - =
    [(_grid(j), 66 + j, 53 + j) for j in range(13)]
    # group 2: { } |  over  [ ] backslash
    + [(_grid(16 + j), 87 + j, 79 + j) for j in range(3)]
    # group 3: : "  over  ; '
    + [(776, 90, 82), (804, 91, 83)]
    # group 4: < > ?  over  , . /
    + [(_grid(25 + j), 92 + j, 84 + j) for j in range(3)]
)

# Stacking positions among the children of centralWidget, in order of N.
CELL_STACK = [
    210, 260, 204, 240, 268, 174, 274, 127, 287, 133, 149, 172, 273, 123,
    250, 181, 212, 157, 158, 111, 177, 184, 145, 142, 169, 283,            # r1..r26
    239, 109, 168, 120, 143, 271, 188, 110, 112, 180, 282, 280, 262, 135,
    269, 122, 251, 195, 137, 150, 259, 242, 252, 136, 265, 148,            # r27..r52
    367, 372, 364, 362, 361, 368, 375, 359, 358, 373, 370, 365, 371,       # r53..r65
    366, 227, 214, 216, 231, 219, 183, 230, 171, 234, 208, 272, 243,       # r66..r78
    228, 199, 202, 222, 253, 261, 191, 245,                                # r79..r86
    206, 264, 276, 256, 217, 281, 179, 192,                                # r87..r94
]
BACKGROUND_STACK = [
    29, 67, 107, 47, 106, 33, 73, 99, 41, 95, 36, 68, 61, 103, 83, 57, 53,
    102, 50, 34, 100, 90, 86, 58, 92, 81,                                  # r1bg..r26bg
    96, 104, 105, 65, 71, 63, 35, 56, 70, 87, 82, 101, 78, 93, 75, 48, 84,
    74, 91, 77, 44, 45, 37, 66, 31, 51,                                    # r27bg..r52bg
    352, 363, 7, 353, 360, 357, 374, 8, 355, 369, 6, 356, 354,             # r53bg..r65bg
    5, 42, 97, 59, 39, 94, 98, 30, 62, 85, 88, 38, 64,                     # r66bg..r78bg
    60, 89, 80, 52, 55, 79, 32, 43,                                        # r79bg..r86bg
    108, 76, 72, 40, 69, 54, 49, 46,                                       # r87bg..r94bg
]

# The row captions and the hands below them:
# (caption, caption x, caption stack, hand x, hand stack).
GROUP_CAPTIONS = [
    ("row1", 136, 688, 146, 695),
    ("row2", 584, 689, 593, 694),
    ("row3", 726, 690, 736, 693),
    ("row4", 836, 691, 846, 692),
]


def cell_rects():
    """Rectangle of cell N (and of its background), for N = 1..94."""
    rects = {}
    for i in range(26):
        x = LETTERS_X + CELL * i
        rects[1 + i] = (x, ROW_B_Y, CELL, CELL)
        rects[27 + i] = (x, ROW_A_Y, CELL, CELL)
    for x, shifted, unshifted in SYMBOL_COLUMNS:
        rects[shifted] = (x, ROW_C_Y, CELL, CELL)
        rects[unshifted] = (x, ROW_D_Y, CELL, CELL)
    assert sorted(rects) == list(range(1, 95))
    return rects


def cell_margin(n):
    if n == 2:                      # b: 3, one less than its neighbours
        return 3
    if n <= 33 or n in (87, 88):    # a..z, A..G and the two braces
        return 4
    return 2


def background_margin(n):
    return 4 if n <= 33 or n in (87, 88) else 2


def widgets(W):
    assert len(CELL_STACK) == 94 and len(BACKGROUND_STACK) == 94
    rects = cell_rects()
    for n in range(1, 95):
        W("QLabel", f"r{n}", "centralWidget", rects[n], stack=CELL_STACK[n - 1],
          font='family="Calibri" size=14 bold=false italic=false weight=50',
          mouseTracking="true",
          acceptDrops="true",
          frameShape="QFrame::Box",
          alignment="Qt::AlignHCenter|Qt::AlignBottom",
          margin=str(cell_margin(n)))
        # Of the backgrounds only r66bg is given a text, an empty one.
        extra = {"text": '""'} if n == 66 else {}
        W("QLabel", f"r{n}bg", "centralWidget", rects[n], stack=BACKGROUND_STACK[n - 1],
          font='family="Calibri"',
          mouseTracking="true",
          acceptDrops="true",
          styleSheet="background-color: black;",
          frameShape="QFrame::Box",
          alignment="Qt::AlignHCenter|Qt::AlignBottom",
          margin=str(background_margin(n)),
          **extra)

    for name, x, stack, _, _ in GROUP_CAPTIONS:
        W("QLabel", name, "centralWidget", (x, 331, 46, 37), stack=stack,
          styleSheet='font: 9pt "Goudy Stout";color: #6e6e6e;',
          alignment="Qt::AlignCenter")
    for name, _, _, hand_x, hand_stack in GROUP_CAPTIONS:
        W("QLabel", f"{name}Hand", "centralWidget", (hand_x, 368, 31, 19),
          stack=hand_stack,
          styleSheet='font: 24pt "Wingdings";background-color: transparent;color:  #6e6e6e;',
          scaledContents="true")
