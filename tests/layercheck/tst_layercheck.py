#!/usr/bin/env python3
"""Compiles probe sources through the layer check and fails unless each
probe that reads a file of a higher layer (or a file of the project in no
layer) is refused with that file named, and each probe that reads only its
own and lower layers' files compiles.

    tst_layercheck.py <layercheck.py> <table> <source dir> <binary dir>
                      <flags dir> <compiler>

The flags dir holds each layer's compile flags, one a line (<layer>.txt),
and the flags of every compile (all.txt). The probes are written to a
temporary folder outside the project, so only what they include counts;
they include relative paths through their layer's own folder, which is on
the include path, as a source of that layer spells them.
"""

import os
import subprocess
import sys
import tempfile

# (name, layer, what the probe includes, the refused file or None, why).
# A relative include is found through the layer's own include folder.
CASES = [
    ("core reads a platform header", "core", '"../platform/picturereader.h"',
     "src/platform/picturereader.h", "a file of the higher layer platform"),
    ("core reads a windows header", "core", '"../windows/helppages.h"',
     "src/windows/helppages.h", "a file of the higher layer windows"),
    ("core reads a game header", "core", '"../zorimel/shownmovies.h"',
     "src/zorimel/shownmovies.h", "a file of the higher layer zorimel"),
    ("platform reads a windows header", "platform", '"../windows/aboutwindow.h"',
     "src/windows/aboutwindow.h", "a file of the higher layer windows"),
    ("platform reads a game header", "platform", '"../zorimel/restyle.h"',
     "src/zorimel/restyle.h", "a file of the higher layer zorimel"),
    ("windows reads a game header", "windows", '"../zorimel/layerfade.h"',
     "src/zorimel/layerfade.h", "a file of the higher layer zorimel"),
    ("the game reads the program's main", "zorimel", '"../app/main.cpp"',
     "src/app/main.cpp", "a file of the higher layer app"),
    ("core reads a platform header by its absolute path", "core", '"@SOURCE@/src/platform/threadclock.h"',
     "src/platform/threadclock.h", "a file of the higher layer platform"),
    ("core reads a platform header through a header outside the project", "core", '"@PROBES@/through.h"',
     "src/platform/chosenfile.h", "a file of the higher layer platform"),
    # The link points to a folder elsewhere, as the build's view of Qt's
    # headers does: the ".." after it leads up from there, to the root, and
    # on into the project.
    ("core reads a platform header through a link and \"..\"", "core",
     '"@PROBES@/view/QtCore@UP@@SOURCE@/src/platform/stoppablebuffer.h"',
     "src/platform/stoppablebuffer.h", "a file of the higher layer platform"),
    ("core reads a file of the project in no layer", "core", '"../../tests/support/littleendian.h"',
     "tests/support/littleendian.h", "a file of the project in no layer"),
    ("core reads its own header", "core", '"mediacheck.h"', None, None),
    ("platform reads a core header", "platform", '"../core/mediacheck.h"', None, None),
    ("the game reads the windows', the platform's and the core's", "zorimel",
     '"../windows/aboutwindow.h"\n#include "../platform/picturereader.h"\n#include "../core/gamemodel.h"',
     None, None),
]


def lines(path):
    with open(path, encoding="utf-8") as f:
        return [line.strip() for line in f if line.strip() not in ("", "-I", "-D")]


def main(argv):
    if len(argv) != 7:
        sys.stderr.write(__doc__)
        return 2
    layercheck, table, source, binary, flags_dir, compiler = argv[1:]
    common = lines(os.path.join(flags_dir, "all.txt"))
    failed = []
    with tempfile.TemporaryDirectory(prefix="layercheck-") as probes:
        with open(os.path.join(probes, "through.h"), "w", encoding="utf-8") as header:
            header.write('#include "../platform/chosenfile.h"\n')
        # A link to the folder the probes' folder is in; as many ".." as
        # that folder is deep lead from it to the root.
        elsewhere = os.path.dirname(os.path.realpath(probes))
        os.mkdir(os.path.join(probes, "view"))
        os.symlink(elsewhere, os.path.join(probes, "view", "QtCore"))
        up = "/.." * len([part for part in elsewhere.split(os.sep) if part])
        for n, (name, layer, include, refused, why) in enumerate(CASES):
            include = include.replace("@SOURCE@", source).replace("@PROBES@", probes).replace("@UP@", up)
            probe = os.path.join(probes, "probe%d.cpp" % n)
            with open(probe, "w", encoding="utf-8") as out:
                out.write("#include %s\nint probe%d() { return 0; }\n" % (include, n))
            command = ([sys.executable, "-I", "-S", layercheck, table, layer, source, binary, "--", compiler]
                       + common + lines(os.path.join(flags_dir, layer + ".txt"))
                       + ["-c", probe, "-o", probe + ".o"])
            run = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                                 universal_newlines=True, errors="replace")
            said = run.stdout + run.stderr
            if refused is None:
                ok = run.returncode == 0
                expected = "compiles"
            else:
                # Refused by the check, not by the compiler: the check names
                # the file and why.
                needle = "(layer %s) includes %s, %s" % (layer, refused, why)
                ok = run.returncode != 0 and needle in said
                expected = "refused: " + needle
            print("%s: %s (%s)" % ("PASS" if ok else "FAIL", name, expected))
            if not ok:
                failed.append(name)
                print("  exit status %d\n  %s" % (run.returncode, said.strip().replace("\n", "\n  ")))
    print("%d of %d probes as expected" % (len(CASES) - len(failed), len(CASES)))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
