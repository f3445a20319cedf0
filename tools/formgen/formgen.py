#!/usr/bin/env python3
"""Form generator of the game window.

Reads the panel tables in forms/zorimel/ (*.form, *.py, texts/*.tsv; the
_*.py files are shared modules the tables import, see FORMAT.md) and writes the Qt Designer file that uic compiles into
Ui::zorimel.

    formgen.py FORMS_DIR OUT.ui       write the form
    formgen.py FORMS_DIR --check      validate only (errors on stderr)
    formgen.py FORMS_DIR --stats      validate and print counts

Errors name file:line and stop the build (exit status 1).
"""

import json
import os
import traceback
import re
import sys
import xml.sax.saxutils as saxutils

WINDOW_CLASS = "QMainWindow"
WINDOW_NAME = "zorimel"
CENTRAL = "centralWidget"

# Properties whose text is translatable: they land in retranslateUi.
TEXT_PROPS = ("text", "toolTip", "title", "windowTitle", "statusTip",
              "whatsThis", "currentText", "placeholderText")

CONTAINER_CLASSES = ("QWidget", "QFrame", "QGroupBox", "QTabWidget",
                     "QScrollArea", "QStackedWidget")


class FormError(Exception):
    pass


class Where:
    def __init__(self, path, line):
        self.path = path
        self.line = line

    def __str__(self):
        return "%s:%s" % (self.path, self.line)


def fail(where, msg):
    raise FormError("%s: error: %s" % (where, msg))


class Widget:
    def __init__(self, cls, name, parent, geometry, stack, where):
        self.cls = cls
        self.name = name
        self.parent = parent
        self.geometry = geometry
        self.stack = stack
        self.where = where
        self.props = []          # (name, kind, value) in order of application
        self.texts = {}          # property -> (value, where)
        self.items = {}          # (row, column) -> (value, where)
        self.headers = {}        # ('h'|'v', n) -> (value, where)
        self.children = []
        self.palette = None      # list of (role, group, rgb(a)) in order

    def prop(self, name):
        for n, kind, v in self.props:
            if n == name:
                return kind, v
        return None


# ---------------------------------------------------------------------------
# value parsing

_INT = re.compile(r"^-?\d+$")
_DBL = re.compile(r"^-?\d+\.\d*$|^-?\.\d+$")


def expand_ranges(text):
    """Expands {a..b} in a style sheet line into one line per number."""
    m = re.search(r"\{(\d+)\.\.(\d+)\}", text)
    if not m:
        return [text]
    lo, hi = int(m.group(1)), int(m.group(2))
    out = []
    for n in range(lo, hi + 1):
        out.extend(expand_ranges(text[:m.start()] + str(n) + text[m.end():]))
    return out


def json_string(raw, where):
    """The string that the JSON string literal RAW stands for."""
    try:
        value = json.loads(raw)
    except ValueError as e:
        fail(where, "bad JSON string %s (%s)" % (raw, e))
    if not isinstance(value, str):
        fail(where, "not a JSON string: %s" % raw)
    return value


def parse_value(raw, where):
    """Returns (kind, value) for a property value written as in FORMAT.md."""
    v = raw.strip()
    if v == "true" or v == "false":
        return "bool", v
    if _INT.match(v):
        return "number", v
    if _DBL.match(v):
        return "double", v
    if v.startswith('"'):
        return "string", json_string(v, where)
    if "::" in v and re.match(r"^[A-Za-z_:|0-9]+$", v.replace(" ", "")):
        if "|" in v:
            return "set", v.replace(" ", "")
        return "enum", v
    return "string", raw.strip() if not raw.startswith(" ") else raw.strip()


def parse_font(raw, where):
    font = []
    for m in re.finditer(r'(\w+)=("(?:[^"\\]|\\.)*"|\S+)', raw):
        key, val = m.group(1), m.group(2)
        if val.startswith('"'):
            val = json.loads(val)
        if key not in ("family", "size", "bold", "italic", "weight",
                       "underline", "strikeout", "kerning", "antialiasing"):
            fail(where, "unknown font key '%s'" % key)
        font.append((key, val))
    rest = re.sub(r'(\w+)=("(?:[^"\\]|\\.)*"|\S+)', "", raw).strip()
    if rest:
        fail(where, "cannot read font setting '%s'" % rest)
    return font


def parse_palette(raw, where):
    parts = raw.split()
    if len(parts) != 3:
        fail(where, "palette wants '<role> <group|all> r,g,b[,a]'")
    role, group, rgb = parts
    if group not in ("active", "inactive", "disabled", "all",
                     "Active", "Inactive", "Disabled", "All"):
        fail(where, "unknown palette group '%s'" % group)
    comps = rgb.split(",")
    if len(comps) not in (3, 4) or not all(_INT.match(c) for c in comps):
        fail(where, "bad colour '%s'" % rgb)
    return role, group.lower(), [int(c) for c in comps]


class Form:
    def __init__(self):
        self.window = Widget(WINDOW_CLASS, WINDOW_NAME, None,
                             (0, 0, 1211, 695), None, Where("<window>", 0))
        self.window_sheet = []
        self.window_set = False
        central = Widget("QWidget", CENTRAL, WINDOW_NAME, None, None,
                         Where("<window>", 0))
        self.widgets = {WINDOW_NAME: self.window, CENTRAL: central}
        self.order = [central]   # creation order, window excluded
        self.window.children.append(central)

    # -- adding widgets and properties

    def add_widget(self, cls, name, parent, geometry, stack, where):
        if not re.match(r"^[A-Za-z_][A-Za-z0-9_]*$", name):
            fail(where, "bad object name '%s'" % name)
        if not re.match(r"^Q[A-Za-z0-9]+$", cls):
            fail(where, "bad class '%s'" % cls)
        if name in self.widgets:
            fail(where, "object name '%s' already used at %s"
                 % (name, self.widgets[name].where))
        if parent not in self.widgets or parent == WINDOW_NAME:
            fail(where, "parent '%s' of '%s' does not exist (yet)"
                 % (parent, name))
        p = self.widgets[parent]
        if p.cls not in CONTAINER_CLASSES:
            fail(where, "parent '%s' is a %s, not a container" % (parent, p.cls))
        w = Widget(cls, name, parent, geometry, stack, where)
        self.widgets[name] = w
        self.order.append(w)
        p.children.append(w)
        return w

    def add_prop(self, w, name, raw, where, kind=None):
        """Adds property NAME (value text RAW) to widget W."""
        if name == "styleSheet":
            w.props.append((name, "string", raw.strip()))
            return
        if name == "styleSheet+":
            if w.name != WINDOW_NAME:
                fail(where, "styleSheet+ is for the window only")
            self.window_sheet.extend(expand_ranges(raw.strip()))
            return
        if name == "pixmap":
            w.props.append((name, "pixmap", raw.strip()))
            return
        if name == "windowIcon":
            w.props.append((name, "iconset", raw.strip()))
            return
        if name == "font":
            w.props.append((name, "font", parse_font(raw, where)))
            return
        if name in ("sizePolicy",):
            parts = raw.split()
            if len(parts) != 4:
                fail(where, "sizePolicy wants 'H V hstretch vstretch'")
            w.props.append((name, "sizepolicy", parts))
            return
        if name in ("minimumSize", "maximumSize", "baseSize", "sizeIncrement",
                    "iconSize"):
            parts = raw.replace(",", " ").split()
            if len(parts) != 2 or not all(_INT.match(p) for p in parts):
                fail(where, "%s wants 'W H'" % name)
            w.props.append((name, "size", parts))
            return
        if name == "palette":
            entry = parse_palette(raw, where)
            if w.palette is None:
                w.palette = []
                w.props.append((name, "palette", w.palette))
            w.palette.append(entry)
            return
        if name == "geometry":
            fail(where, "geometry goes in the header line")
        if name in TEXT_PROPS:
            kind, value = parse_value(raw, where)
            if kind != "string" or not raw.strip().startswith('"'):
                fail(where, "text '%s' must be a JSON string" % name)
            self.add_text(w, name, value, where)
            return
        kind, value = parse_value(raw, where)
        w.props.append((name, kind, value))

    def add_table_text(self, w, prop, texts, key, value, where):
        """The text of the cell or header KEY of table W, kept in TEXTS
        (w.items or w.headers)."""
        if w.cls != "QTableWidget":
            fail(where, "'%s' is no table" % w.name)
        if key in texts:
            fail(where, "duplicate text for %s %s (first at %s)"
                 % (w.name, prop, texts[key][1]))
        texts[key] = (value, where)

    def add_text(self, w, prop, value, where):
        if prop.startswith("item:"):
            m = re.match(r"^item:(\d+),(\d+)$", prop)
            if not m:
                fail(where, "bad item address '%s'" % prop)
            key = (int(m.group(1)), int(m.group(2)))
            self.add_table_text(w, prop, w.items, key, value, where)
            return
        if prop.startswith("header:"):
            m = re.match(r"^header:([hv]):(\d+)$", prop)
            if not m:
                fail(where, "bad header address '%s'" % prop)
            key = (m.group(1), int(m.group(2)))
            self.add_table_text(w, prop, w.headers, key, value, where)
            return
        if not re.match(r"^[a-z][A-Za-z]*$", prop):
            fail(where, "bad text property '%s'" % prop)
        if prop in w.texts:
            fail(where, "duplicate text for %s.%s (first at %s)"
                 % (w.name, prop, w.texts[prop][1]))
        if prop == "title" and w.parent is not None:
            parent = self.widgets[w.parent]
            if w.cls != "QGroupBox" and parent.cls != "QTabWidget":
                fail(where, "'%s' is neither a group box nor a tab page"
                     % w.name)
        w.texts[prop] = (value, where)


# ---------------------------------------------------------------------------
# readers

_HEADER = re.compile(
    r"^(Q\w+)\s+(\w+)\s+in\s+(\w+)\s+at\s+(-?\d+)\s*,\s*(-?\d+)\s*,\s*(\d+)"
    r"\s*,\s*(\d+)(?:\s+stack\s+(\d+))?\s*$")
_WINDOW_HEADER = re.compile(
    r"^QMainWindow\s+(\w+)\s+at\s+(-?\d+)\s*,\s*(-?\d+)\s*,\s*(\d+)\s*,"
    r"\s*(\d+)\s*$")


def read_form_file(form, path, label):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    current = None
    for no, line in enumerate(lines, 1):
        where = Where(label, no)
        line = line.rstrip("\r")
        if not line.strip() or line.lstrip().startswith("#"):
            continue
        if line[0] in " \t":
            if current is None:
                fail(where, "property line before any widget")
            body = line.lstrip(" \t")
            m = re.match(r"^([A-Za-z][A-Za-z0-9_]*\+?):(.*)$", body)
            if not m:
                fail(where, "cannot read property line '%s'" % body)
            name, raw = m.group(1), m.group(2)
            if raw.startswith(" "):
                raw = raw[1:]
            form.add_prop(current, name, raw, where)
            continue
        m = _WINDOW_HEADER.match(line)
        if m:
            if m.group(1) != WINDOW_NAME:
                fail(where, "the window is called '%s'" % WINDOW_NAME)
            if form.window_set:
                fail(where, "window settings given twice")
            form.window_set = True
            form.window.geometry = tuple(int(m.group(i)) for i in range(2, 6))
            form.window.where = where
            current = form.window
            continue
        m = _HEADER.match(line)
        if not m:
            fail(where, "cannot read widget line '%s'" % line.strip())
        cls, name, parent = m.group(1), m.group(2), m.group(3)
        geo = tuple(int(m.group(i)) for i in range(4, 8))
        stack = int(m.group(8)) if m.group(8) else None
        current = form.add_widget(cls, name, parent, geo, stack, where)


def family_error(label, path, e):
    """A form error for exception E raised by the family file PATH."""
    line = "?"
    for frame in traceback.extract_tb(e.__traceback__):
        if os.path.abspath(frame.filename) == os.path.abspath(path):
            line = frame.lineno
    return FormError("%s:%s: error: %s: %s" % (label, line, type(e).__name__, e))


def share_modules(forms_dir):
    """Lets the family files import the shared modules of FORMS_DIR: the
    `_*.py` files, which hold sheets and builders but no table of their own.
    Nothing is written next to them (no bytecode cache)."""
    sys.dont_write_bytecode = True
    folder = os.path.abspath(forms_dir)
    if folder not in sys.path:
        sys.path.insert(0, folder)


def read_family_file(form, path, label):
    with open(path, encoding="utf-8") as f:
        source = f.read()
    env = {"__file__": path, "__name__": "formfamily"}
    try:
        exec(compile(source, path, "exec"), env)
    except Exception as e:  # noqa: BLE001 - reported as a form error
        raise family_error(label, path, e)
    fn = env.get("widgets")
    if not callable(fn):
        fail(Where(label, 1), "defines no widgets(W)")
    count = [0]

    def W(cls, name, parent, geometry, stack=None, **props):
        count[0] += 1
        where = Where(label, "call %d (%s)" % (count[0], name))
        try:
            geo = tuple(int(v) for v in geometry)
        except (TypeError, ValueError):
            fail(where, "geometry of '%s' is not four numbers" % name)
        if len(geo) != 4:
            fail(where, "geometry of '%s' is not four numbers" % name)
        w = form.add_widget(cls, name, parent, geo,
                            None if stack is None else int(stack), where)
        for key, val in props.items():
            if isinstance(val, bool):
                val = "true" if val else "false"
            elif isinstance(val, (int, float)):
                val = repr(val)
            if isinstance(val, (list, tuple)):
                for v in val:
                    form.add_prop(w, key, str(v), where)
            else:
                form.add_prop(w, key, str(val), where)
        return w

    try:
        fn(W)
    except FormError:
        raise
    except Exception as e:  # noqa: BLE001
        raise family_error(label, path, e)


def read_texts_file(form, path, label):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    for no, line in enumerate(lines, 1):
        where = Where(label, no)
        line = line.rstrip("\r")
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t", 2)
        if len(parts) != 3:
            fail(where, "want <objectName> TAB <property> TAB <json string>")
        name, prop, raw = parts
        if name not in form.widgets:
            fail(where, "text for unknown widget '%s'" % name)
        form.add_text(form.widgets[name], prop, json_string(raw, where), where)


def read_all(forms_dir):
    form = Form()
    rel = os.path.basename(os.path.normpath(forms_dir))
    names = sorted(n for n in os.listdir(forms_dir)
                   if (n.endswith(".form") or n.endswith(".py"))
                   and not n.startswith("_"))
    share_modules(forms_dir)
    for n in names:
        path = os.path.join(forms_dir, n)
        label = os.path.join(rel, n)
        if n.endswith(".form"):
            read_form_file(form, path, label)
        else:
            read_family_file(form, path, label)
    tdir = os.path.join(forms_dir, "texts")
    if os.path.isdir(tdir):
        for n in sorted(os.listdir(tdir)):
            if n.endswith(".tsv"):
                read_texts_file(form, os.path.join(tdir, n),
                                os.path.join(rel, "texts", n))
    validate(form)
    return form


# ---------------------------------------------------------------------------
# validation

def validate(form):
    for w in [form.widgets[CENTRAL]] + [c for c in form.order]:
        stacked = [c for c in w.children if c.stack is not None]
        if not stacked:
            continue
        if w.name == CENTRAL:
            missing = [c for c in w.children if c.stack is None]
        else:
            missing = [c for c in w.children if c.stack is None]
        if missing:
            fail(missing[0].where, "'%s' needs a stack number: its parent "
                 "'%s' has a raise list" % (missing[0].name, w.name))
        seen = {}
        for c in stacked:
            if c.stack < 1:
                fail(c.where, "stack numbers start at 1")
            if c.stack in seen:
                fail(c.where, "stack %d in '%s' already taken by '%s' (%s)"
                     % (c.stack, w.name, seen[c.stack].name,
                        seen[c.stack].where))
            seen[c.stack] = c
    for w in form.order:
        if w.cls == "QTableWidget":
            rows = _num(w, "rowCount")
            cols = _num(w, "columnCount")
            for (r, c), (_, where) in w.items.items():
                if r >= rows or c >= cols:
                    fail(where, "item %d,%d outside the %dx%d table '%s'"
                         % (r, c, rows, cols, w.name))
            for (o, n), (_, where) in w.headers.items():
                if n >= (cols if o == "h" else rows):
                    fail(where, "header %s:%d outside the table '%s'"
                         % (o, n, w.name))


def _num(w, prop):
    p = w.prop(prop)
    return int(p[1]) if p else 0


def strict_problems(form):
    """Problems that only matter once every panel is in."""
    probs = []
    central = form.widgets[CENTRAL]
    stacks = sorted(c.stack for c in central.children)
    if stacks != list(range(1, len(stacks) + 1)):
        probs.append("stack numbers of %s are not 1..%d"
                     % (CENTRAL, len(stacks)))
    return probs


# ---------------------------------------------------------------------------
# writing the .ui

def esc(s):
    return saxutils.escape(s)


def attr(s):
    return saxutils.quoteattr(s)


def string_xml(value, translatable):
    if translatable:
        return "<string>%s</string>" % esc(value)
    return "<string notr=\"true\">%s</string>" % esc(value)


FONT_TAGS = {"family": "family", "size": "pointsize", "weight": "weight",
             "italic": "italic", "bold": "bold", "underline": "underline",
             "strikeout": "strikeout", "kerning": "kerning",
             "antialiasing": "antialiasing"}


def prop_xml(name, kind, value, ind):
    head = "%s<property name=%s>" % (ind, attr(name))
    if kind == "bool":
        body = "<bool>%s</bool>" % value
    elif kind == "number":
        body = "<number>%s</number>" % value
    elif kind == "double":
        body = "<double>%s</double>" % value
    elif kind == "enum":
        body = "<enum>%s</enum>" % esc(value)
    elif kind == "set":
        body = "<set>%s</set>" % esc(value)
    elif kind == "string":
        body = string_xml(value, name in TEXT_PROPS)
    elif kind == "pixmap":
        body = "<pixmap>%s</pixmap>" % esc(value)
    elif kind == "iconset":
        body = "<iconset><normaloff>%s</normaloff>%s</iconset>" % (
            esc(value), esc(value))
    elif kind == "size":
        body = "<size><width>%s</width><height>%s</height></size>" % tuple(
            value)
    elif kind == "sizepolicy":
        body = ("<sizepolicy hsizetype=%s vsizetype=%s><horstretch>%s"
                "</horstretch><verstretch>%s</verstretch></sizepolicy>"
                % (attr(value[0]), attr(value[1]), value[2], value[3]))
    elif kind == "font":
        parts = []
        for k, v in value:
            tag = FONT_TAGS[k]
            if tag == "family":
                parts.append("<family>%s</family>" % esc(v))
            else:
                parts.append("<%s>%s</%s>" % (tag, esc(str(v)), tag))
        body = "<font>%s</font>" % "".join(parts)
    elif kind == "palette":
        body = palette_xml(value)
    elif kind == "rect":
        body = ("<rect><x>%d</x><y>%d</y><width>%d</width>"
                "<height>%d</height></rect>" % value)
    else:
        raise AssertionError(kind)
    return head + body + "</property>\n"


def palette_xml(entries):
    groups = {"active": [], "inactive": [], "disabled": []}
    for role, group, rgb in entries:
        targets = groups.keys() if group == "all" else [group]
        for g in targets:
            groups[g].append((role, rgb))
    out = ["<palette>"]
    for g in ("active", "inactive", "disabled"):
        out.append("<%s>" % g)
        for role, rgb in groups[g]:
            alpha = rgb[3] if len(rgb) == 4 else 255
            out.append("<colorrole role=%s><brush brushstyle=\"SolidPattern\">"
                       "<color alpha=\"%d\"><red>%d</red><green>%d</green>"
                       "<blue>%d</blue></color></brush></colorrole>"
                       % (attr(role), alpha, rgb[0], rgb[1], rgb[2]))
        out.append("</%s>" % g)
    out.append("</palette>")
    return "".join(out)


def widget_xml(form, w, out, depth):
    ind = " " * depth
    out.append("%s<widget class=%s name=%s>\n" % (ind, attr(w.cls),
                                                   attr(w.name)))
    pind = ind + " "
    if w.geometry is not None:
        out.append(prop_xml("geometry", "rect", w.geometry, pind))
    for name, kind, value in w.props:
        out.append(prop_xml(name, kind, value, pind))
    parent = form.widgets.get(w.parent) if w.parent else None
    for prop, (value, _) in w.texts.items():
        if prop == "title" and parent is not None and \
                parent.cls == "QTabWidget":
            out.append("%s<attribute name=\"title\">%s</attribute>\n"
                       % (pind, string_xml(value, True)))
        else:
            out.append(prop_xml(prop, "string", value, pind))
    if w.cls == "QTableWidget":
        table_xml(w, out, pind)
    if w.cls == "QTabWidget" and w.prop("currentIndex") is None:
        out.append(prop_xml("currentIndex", "number", "0", pind))
    for c in w.children:
        widget_xml(form, c, out, depth + 1)
    if w.name != CENTRAL:
        stacked = sorted((c for c in w.children if c.stack is not None),
                         key=lambda c: c.stack)
        for c in stacked:
            out.append("%s<zorder>%s</zorder>\n" % (pind, esc(c.name)))
    out.append("%s</widget>\n" % ind)


def table_xml(w, out, ind):
    rows = _num(w, "rowCount")
    cols = _num(w, "columnCount")
    for r in range(rows):
        if ("v", r) in w.headers:
            out.append("%s<row><property name=\"text\">%s</property></row>\n"
                       % (ind, string_xml(w.headers[("v", r)][0], True)))
        else:
            out.append("%s<row/>\n" % ind)
    for c in range(cols):
        if ("h", c) in w.headers:
            out.append("%s<column><property name=\"text\">%s</property>"
                       "</column>\n"
                       % (ind, string_xml(w.headers[("h", c)][0], True)))
        else:
            out.append("%s<column/>\n" % ind)
    for (r, c) in sorted(w.items):
        out.append("%s<item row=\"%d\" column=\"%d\"><property name=\"text\">"
                   "%s</property></item>\n"
                   % (ind, r, c, string_xml(w.items[(r, c)][0], True)))


def write_ui(form):
    win = form.window
    central = form.widgets[CENTRAL]
    out = ['<?xml version="1.0" encoding="UTF-8"?>\n',
           "<!-- Generated by tools/formgen/formgen.py from forms/zorimel."
           " Do not edit. -->\n",
           '<ui version="4.0">\n', " <class>%s</class>\n" % WINDOW_NAME,
           " <widget class=%s name=%s>\n" % (attr(win.cls), attr(win.name))]
    ind = "  "
    # Window settings, in the order setupUi applies them.
    props = list(win.props)
    sheet = [p for p in props if p[0] == "styleSheet"]
    if form.window_sheet:
        if sheet:
            fail(win.where, "give the window sheet either as styleSheet or "
                 "as styleSheet+ lines")
        props.append(("styleSheet", "string", "\n".join(form.window_sheet)))
    first = [p for p in props if p[0] == "enabled"]
    rest = [p for p in props if p[0] != "enabled"]
    for name, kind, value in first:
        out.append(prop_xml(name, kind, value, ind))
    out.append(prop_xml("geometry", "rect", win.geometry, ind))
    for name, kind, value in rest:
        out.append(prop_xml(name, kind, value, ind))
    for prop, (value, _) in win.texts.items():
        out.append(prop_xml(prop, "string", value, ind))
    widget_xml(form, central, out, 2)
    # The raise order of the central widget's children runs after
    # setCentralWidget: uic writes a window's raise list after adding its
    # central widget.
    for c in sorted((c for c in central.children if c.stack is not None),
                    key=lambda c: c.stack):
        out.append("%s<zorder>%s</zorder>\n" % (ind, esc(c.name)))
    out.append(" </widget>\n")
    out.append(" <resources/>\n <connections/>\n</ui>\n")
    return "".join(out)


# ---------------------------------------------------------------------------
# statistics

def stats(form):
    counts = {}
    for w in form.order:
        counts[w.cls] = counts.get(w.cls, 0) + 1
    lines = ["widgets %d" % len(form.order)]
    lines.append("children-of-%s %d" % (CENTRAL,
                                        len(form.widgets[CENTRAL].children)))
    raise_lists = [w.name for w in form.order if w.name != CENTRAL and
                   any(c.stack is not None for c in w.children)]
    lines.append("raise-lists %d" % len(raise_lists))
    ntexts = sum(len(w.texts) + len(w.items) + len(w.headers)
                 for w in [form.window] + form.order)
    lines.append("texts %d" % ntexts)
    for cls in sorted(counts, key=lambda c: (-counts[c], c)):
        lines.append("class %s %d" % (cls, counts[cls]))
    return "\n".join(lines) + "\n"


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    forms_dir, target = argv[1], argv[2]
    try:
        form = read_all(forms_dir)
        if target == "--check":
            for p in strict_problems(form):
                sys.stderr.write("warning: %s\n" % p)
            return 0
        if target == "--stats":
            sys.stdout.write(stats(form))
            for p in strict_problems(form):
                sys.stdout.write("warning %s\n" % p)
            return 0
        if not form.window_set:
            fail(Where(forms_dir, 0), "no window settings "
                 "('QMainWindow zorimel at ...' line)")
        text = write_ui(form)
    except FormError as e:
        sys.stderr.write("%s\n" % e)
        return 1
    tmp = target + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, target)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
