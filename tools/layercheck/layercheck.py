#!/usr/bin/env python3
"""Compiles one source of a layer and fails if it pulled in a file of a
higher layer.

Used as the compiler launcher of every layer's target (see brillorn_layer in
the top-level CMakeLists.txt):

    layercheck.py <table> <layer> <source dir> <binary dir> -- <compiler command>

It runs the compiler command, then reads the dependency file that the
command writes (-MF, which CMake passes to GCC and Clang; one is asked for
where the command has none): every file the source read, whatever the
spelling of its include (a relative path, a chain of "..", an absolute
path, a link, or through another header). Each path is resolved to the
real file and looked up in the table: a file of a higher layer, or a file
of the project that belongs to no layer at or below this one, fails the
compile with its name and the chain of includes that reached it. Files
outside the project (the compiler's, Qt's) are not the layers' business.

The table holds one line per folder, "<layer><TAB><folder>", the layers in
order from the lowest; the layer "-" marks folders that are not the
project's.
"""

import os
import subprocess
import sys


# The table's name for folders outside the project (Qt's, seen through a
# folder of the build).
OUTSIDE = "-"


def read_table(path):
    ranks = {}
    folders = []
    with open(path, encoding="utf-8") as table:
        for line in table:
            line = line.rstrip("\n")
            if not line:
                continue
            layer, folder = line.split("\t", 1)
            if layer != OUTSIDE:
                ranks.setdefault(layer, len(ranks))
            folders.append((real(folder), layer))
    # The deepest folder first, so that a layer's folder inside another
    # folder of the table (a build folder inside the source folder) wins.
    folders.sort(key=lambda entry: len(entry[0]), reverse=True)
    return ranks, folders


_real_folders = {}


def real(path):
    """The real path of a file: links resolved, folder by folder once (a
    source reads hundreds of headers from a few folders). A ".." is left as
    spelt until the links before it are resolved: after a link it leads up
    from where the link points, not from where the link stands."""
    path = os.path.join(os.getcwd(), path)
    if os.path.islink(path):
        return os.path.normcase(os.path.realpath(path))
    folder, name = os.path.split(path)
    real_folder = _real_folders.get(folder)
    if real_folder is None:
        real_folder = _real_folders[folder] = os.path.realpath(folder)
    return os.path.normcase(os.path.join(real_folder, name))


def inside(path, folder):
    return path == folder or path.startswith(folder.rstrip(os.sep) + os.sep)


def owner(path, folders):
    for folder, layer in folders:
        if inside(path, folder):
            return layer
    return None


def depfile_paths(text):
    """The prerequisites of a Makefile rule as GCC and Clang write them."""
    text = text.replace("\\\r\n", " ").replace("\\\n", " ")
    paths = []
    word = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\" and i + 1 < len(text) and text[i + 1] in " #":
            word.append(text[i + 1])
            i += 2
            continue
        if c == "$" and text.startswith("$$", i):
            word.append("$")
            i += 2
            continue
        if c.isspace():
            if word:
                paths.append("".join(word))
                word = []
        else:
            word.append(c)
        i += 1
    if word:
        paths.append("".join(word))
    # Targets end with ':' (a Windows drive, "C:/...", does not).
    return [p for p in paths if not p.endswith(":")]


def option_value(command, option):
    for i, arg in enumerate(command[:-1]):
        if arg == option:
            return command[i + 1]
    return None


def include_chains(command, refused):
    """The chain of includes that first reached each refused file, from the
    compiler's -H listing of a preprocessing-only run of the same command."""
    preprocess = []
    skip = False
    for arg in command:
        if skip:
            skip = False
        elif arg in ("-o", "-MT", "-MQ", "-MF"):
            skip = True
        elif arg not in ("-c", "-MD", "-MMD"):
            preprocess.append(arg)
    preprocess += ["-E", "-H", "-o", os.devnull]
    run = subprocess.run(preprocess, stdout=subprocess.DEVNULL,
                         stderr=subprocess.PIPE, universal_newlines=True,
                         errors="replace")
    chains = {}
    stack = []
    for line in run.stderr.splitlines():
        depth = len(line) - len(line.lstrip("."))
        if depth == 0 or line[depth:depth + 1] != " ":
            continue
        path = line[depth + 1:]
        del stack[depth - 1:]
        stack.append(path)
        key = real(path)
        if key in refused and key not in chains:
            chains[key] = list(stack)
    return chains


def main(argv):
    if "--" not in argv or argv.index("--") != 5:
        sys.stderr.write("usage: layercheck.py <table> <layer> <source dir> "
                         "<binary dir> -- <compiler command>\n")
        return 2
    table, layer, source_dir, binary_dir = argv[1:5]
    command = argv[6:]
    depfile = option_value(command, "-MF")
    own_depfile = depfile is None
    if own_depfile:
        # A build that scans dependencies itself passes none: ask for one.
        depfile = (option_value(command, "-o") or "layercheck") + ".layers.d"
        command = command + ["-MD", "-MF", depfile]
    status = subprocess.call(command)
    if status != 0:
        return status

    ranks, folders = read_table(table)
    trees = [real(source_dir), real(binary_dir)]
    with open(depfile, encoding="utf-8", errors="replace") as deps:
        paths = depfile_paths(deps.read())
    if own_depfile:
        os.remove(depfile)
    refused = {}
    for path in paths:
        key = real(path)
        found = owner(key, folders)
        if found == OUTSIDE:
            continue
        if found is None:
            if not any(inside(key, tree) for tree in trees):
                continue
            refused[key] = "a file of the project in no layer"
        elif ranks[found] > ranks[layer]:
            refused[key] = "a file of the higher layer " + found
    if not refused:
        return 0

    def shown(path, resolve=True):
        path = real(path) if resolve else os.path.normpath(os.path.abspath(path))
        return os.path.relpath(path, trees[0]) if inside(path, trees[0]) else path

    obj = option_value(command, "-o")
    if obj and os.path.exists(obj):
        os.remove(obj)
    source = option_value(command, "-c") or command[-1]
    below = [name for name in ranks if ranks[name] < ranks[layer]]
    chains = include_chains(command, refused)
    for key, why in sorted(refused.items()):
        sys.stderr.write("error: %s (layer %s) includes %s, %s\n"
                         % (shown(source), layer, shown(key), why))
        # The includes as they were spelt, where they say more than that.
        chain = [shown(p, resolve=False) for p in [source] + chains.get(key, [])]
        if len(chain) > 2 or chain[-1] != shown(key):
            sys.stderr.write("  through %s\n" % " -> ".join(chain))
    if below:
        sys.stderr.write("The layer %s may include only its own files and those of the "
                         "layers below it (%s).\n" % (layer, ", ".join(below)))
    else:
        sys.stderr.write("The layer %s, the lowest, may include only its own files.\n" % layer)
    return 1


if __name__ == "__main__":
    sys.exit(main(sys.argv))
