# The line highlight: 37 thin bars, 5 pixels thick, that cross the whole
# window. While the line highlight is on, one row bar and one column bar meet
# on the caption of the expected character on the keyboard.
#
# Row bars span the window's width. Keyboard rows 1 to 4 have two each: hN_2
# through the upper part of the keys (shifted captions) and hN through the
# lower part (unshifted captions). Column bars span the window's height; their
# x follows the captions, not a grid. The bars carry nothing but their
# geometry and an empty text; their look is set by code.

WINDOW_W = 1211
WINDOW_H = 695
THICKNESS = 5

ROW_BARS = [            # name, y
    ("h1", 434), ("h2", 494), ("h3", 556), ("h4", 614),
    ("h1_2", 404), ("h2_2", 463), ("h3_2", 524), ("h4_2", 584),
]

COLUMN_X = {            # bar number -> x, listed from left to right
    21: 158, 22: 190, 23: 220, 20: 250, 16: 282, 1: 314, 19: 344, 17: 376,
    5: 404, 4: 438, 3: 468, 6: 500, 18: 530, 7: 562, 2: 592, 8: 624,
    13: 654, 10: 686, 9: 714, 11: 748, 14: 776, 12: 810, 15: 838, 24: 872,
    25: 900, 26: 934, 27: 964, 28: 996, 29: 1042,
}

# Stacking among the children of centralWidget: consecutive positions from
# FIRST_STACK upwards, in this order.
FIRST_STACK = 757
STACK_ORDER = (["h1", "v1", "h2", "h3", "h4", "v4", "v3", "v2"]
               + [f"v{n}" for n in range(5, 20)]
               + ["h1_2", "h2_2", "h3_2", "h4_2"]
               + [f"v{n}" for n in range(20, 30)])


def widgets(W):
    stack = {name: FIRST_STACK + i for i, name in enumerate(STACK_ORDER)}
    assert len(stack) == len(ROW_BARS) + len(COLUMN_X) == 37
    for name, y in ROW_BARS:
        W("QLabel", name, "centralWidget", (0, y, WINDOW_W, THICKNESS),
          stack=stack[name], text='""')
    for n in range(1, 30):
        W("QLabel", f"v{n}", "centralWidget", (COLUMN_X[n], 0, THICKNESS, WINDOW_H),
          stack=stack[f"v{n}"], text='""')
