# The fonts panel: a white frame with a heading picture, three captions and
# nineteen sample labels f1..f19 that show the word "Fonts" in eighteen
# typefaces as decoration. The two font boxes that choose the lowercase and
# uppercase families are children of the central widget (24-fonts.form) and
# come to lie over the frame when the panel opens at (0, 0).

CAPTION_SHEET = 'color: rgb(0, 0, 0);font: italic 10pt "MS Shell Dlg 2";'

# Sample labels: geometry and the one font declaration of their own sheet
# (weight and style before the size, as style sheets write them). Their grey
# text colour comes from the window-wide rules for f1..f19.
SAMPLES = {
    "f1": ((600, 218, 59, 25), '19pt "Rage Italic"'),
    "f2": ((6, 112, 63, 19), '25 12pt "Perpetua Titling MT"'),
    "f3": ((96, 220, 59, 25), '12pt "Old English Text MT"'),
    "f4": ((316, 156, 37, 25), '11pt "Agency FB"'),
    "f5": ((400, 190, 59, 25), '8pt "Wide Latin"'),
    "f6": ((294, 112, 59, 25), '12pt "Poor Richard"'),
    "f7": ((526, 232, 59, 25), 'italic 16pt "Monotype Corsiva"'),
    "f8": ((174, 124, 59, 25), '75 18pt "Chiller"'),
    "f9": ((104, 106, 59, 25), '12pt "Gill Sans MT"'),
    "f10": ((14, 196, 59, 25), '12pt "MS UI Gothic"'),
    "f11": ((374, 148, 59, 25), 'italic 22pt "Palace Script MT"'),
    "f12": ((458, 156, 59, 25), '87 12pt "Rockwell Extra Bold"'),
    "f13": ((528, 126, 59, 25), '75 12pt "Adobe Garamond Pro Bold"'),
    "f14": ((64, 150, 59, 25), '75 12pt "Minion Pro Med"'),
    "f15": ((216, 196, 83, 25), '12pt "Webdings"'),
    "f16": ((138, 170, 49, 25), '12pt "Elephant"'),
    "f17": ((620, 128, 39, 25), '12pt "Poor Richard"'),
    "f18": ((526, 186, 59, 25), '12pt "MS Shell Dlg 2"'),
    "f19": ((418, 106, 59, 25), '12pt "Courier New"'),
}
SAMPLE_ORDER = ["f2", "f4", "f5", "f6", "f7", "f1", "f3", "f11", "f16", "f15",
                "f12", "f13", "f14", "f10", "f8", "f18", "f19", "f17", "f9"]

# Captions: the panel's line and the two headings over the font boxes.
CAPTIONS = [
    ("label_300", (176, 58, 292, 16)),
    ("label_322", (6, 58, 72, 16)),
    ("label_338", (548, 58, 80, 16)),
]


def widgets(W):
    W("QFrame", "frameFonts", "centralWidget", (2626, 2, 669, 262), stack=295,
      styleSheet="background-color: rgb(255, 255, 255);",
      frameShape="QFrame::WinPanel", frameShadow="QFrame::Raised")
    # Nothing in the frame is raised: creation order is stacking order.
    W("QLabel", "label_15", "frameFonts", (252, 4, 163, 51),
      styleSheet="background-color:  transparent;",
      pixmap=":/new/prefix1/fonts3.png", scaledContents="true")
    assert sorted(SAMPLE_ORDER) == sorted(SAMPLES)
    for name in SAMPLE_ORDER:
        geometry, font = SAMPLES[name]
        W("QLabel", name, "frameFonts", geometry, styleSheet=f"font: {font};")
    for name, geometry in CAPTIONS:
        W("QLabel", name, "frameFonts", geometry, styleSheet=CAPTION_SHEET,
          alignment="Qt::AlignCenter")
