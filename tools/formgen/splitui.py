#!/usr/bin/env python3
"""Moves the bodies of setupUi and retranslateUi out of a uic header.

    splitui.py UIC_HEADER OUT_HEADER OUT_SOURCE
    splitui.py --pictures UIC_HEADER OUT_HEADER   (pictures only, header whole)

uic writes both routines inline in the header, so every source that calls
setupUi compiles the whole form again (for the game window: some 18,000
lines, minutes per file with optimisation and debug information). This tool
leaves declarations in the header and writes the definitions into one source
file that the library compiles once. The class, its members and the Ui
namespace stay exactly as uic wrote them. Labels' pictures are given to
formpictures::setWhenShown, which decodes them when the label first shows.
"""

import os
import re
import sys


def split(text, header_name):
    m = re.search(r"^class (Ui_\w+)\s*$", text, re.M)
    if not m:
        raise ValueError("no Ui_ class in the uic header")
    cls = m.group(1)
    bodies = []
    for routine in ("setupUi", "retranslateUi"):
        start = re.search(r"^    void %s\((\w+) \*(\w+)\)\n    \{\n" % routine,
                          text, re.M)
        end_marker = "\n    } // %s\n" % routine
        if not start:
            raise ValueError("no %s in the uic header" % routine)
        end = text.find(end_marker, start.end())
        if end < 0:
            raise ValueError("no end of %s in the uic header" % routine)
        body = text[start.end():end + 1]
        bodies.append("void %s::%s(%s *%s)\n{\n%s}\n"
                      % (cls, routine, start.group(1), start.group(2),
                         body))
        text = (text[:start.start()]
                + "    void %s(%s *%s);\n" % (routine, start.group(1),
                                               start.group(2))
                + text[end + len(end_marker):])
    body = lazy_pictures("\n".join(bodies))
    source = ("// Generated from the uic header %s. Do not edit.\n"
              "#include \"%s\"\n"
              "#include \"formpictures.h\"\n\n" % (header_name, header_name)
              + body)
    return text, source


# uic decodes every label's picture while the form is built; most of them
# sit on panels that stay closed. They are decoded when first shown instead
# (src/platform/formpictures.h).
LABEL_PICTURE = re.compile(
    r'^(\s*)(\w+)->setPixmap\(QPixmap\(QString::fromUtf8\(("[^"\\]*")\)\)\);$',
    re.M)


def lazy_pictures(body):
    return LABEL_PICTURE.sub(
        r'\1formpictures::setWhenShown(\2, QString::fromUtf8(\3));', body)


def lazy_header(text):
    """Pictures only, for a small form whose uic header stays whole."""
    body = lazy_pictures(text)
    if body != text:
        body = body.replace("QT_BEGIN_NAMESPACE",
                            "#include \"formpictures.h\"\n\nQT_BEGIN_NAMESPACE", 1)
    return body


def main(argv):
    if len(argv) == 4 and argv[1] == "--pictures":
        with open(argv[2], encoding="utf-8") as f:
            text = f.read()
        with open(argv[3], "w", encoding="utf-8") as f:
            f.write(lazy_header(text))
        return 0
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    with open(argv[1], encoding="utf-8") as f:
        text = f.read()
    try:
        header, source = split(text, os.path.basename(argv[2]))
    except ValueError as e:
        sys.stderr.write("%s: error: %s\n" % (argv[1], e))
        return 1
    for path, content in ((argv[2], header), (argv[3], source)):
        with open(path, "w", encoding="utf-8") as f:
            f.write(content)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
