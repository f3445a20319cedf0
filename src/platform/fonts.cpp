#include "fonts.h"

#include <QAbstractButton>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QLabel>
#include <QSet>
#include <QWidget>

namespace fonts {
namespace {

struct Substitute {
    const char *family;      // as the form and the styles name it
    const char *candidates;  // free families, best first, ';'-separated
};

// Metric-compatible stand-ins first, then fonts that at least carry the
// characters.
const Substitute textSubstitutes[] = {
    {"Calibri", "Carlito;Liberation Sans;DejaVu Sans"},
    {"MS Shell Dlg 2", "Tahoma;Liberation Sans;DejaVu Sans"},
    {"MS Shell Dlg", "Liberation Sans;DejaVu Sans"},
    {"Arial", "Liberation Sans;DejaVu Sans"},
    {"Courier New", "Liberation Mono;DejaVu Sans Mono"},
    {"Times New Roman", "Liberation Serif;DejaVu Serif"},
    {"arial unicode ms", "DejaVu Sans;Noto Sans;Liberation Sans"},
    // Captions and help texts in families this desktop rarely has: a free
    // family of about the same width, so the texts keep to their boxes.
    {"Chaparral Pro Light", "Liberation Serif;Noto Serif;DejaVu Serif"},
    {"KaiTi", "Liberation Serif;Noto Serif;DejaVu Serif"},
    {"Goudy Stout", "DejaVu Serif;Noto Serif"},
    {"Jokerman", "DejaVu Sans;Noto Sans"},
    {"Symbol", "DejaVu Sans;Noto Sans"},
    // The fonts panel's samples of the word "Fonts".
    {"Rage Italic", "Liberation Serif;DejaVu Serif"},
    {"Perpetua Titling MT", "Noto Serif Display;Noto Serif;DejaVu Serif"},
    {"Old English Text MT", "Noto Serif;DejaVu Serif"},
    {"Agency FB", "DejaVu Sans Condensed;Liberation Sans"},
    {"Wide Latin", "DejaVu Serif;Noto Serif"},
    {"Poor Richard", "Liberation Serif;DejaVu Serif"},
    {"Monotype Corsiva", "Liberation Serif;DejaVu Serif"},
    {"Chiller", "DejaVu Sans Condensed;Liberation Sans"},
    {"Gill Sans MT", "Liberation Sans;Noto Sans"},
    {"MS UI Gothic", "Liberation Sans;Noto Sans"},
    {"Palace Script MT", "Liberation Serif;DejaVu Serif"},
    {"Rockwell Extra Bold", "DejaVu Serif;Noto Serif"},
    {"Adobe Garamond Pro Bold", "Liberation Serif;Noto Serif"},
    {"Minion Pro Med", "Liberation Serif;Noto Serif"},
    {"Elephant", "DejaVu Serif;Noto Serif"},
};

// Fonts that Debian installs outside the desktop's font folders, so that the
// desktop does not offer them: fonts-wine's Tahoma, made to Tahoma's metrics,
// the font behind "MS Shell Dlg 2". Added to the program's own fonts where
// the desktop has no Tahoma of its own.
const char packagedFamily[] = "Tahoma";
const char *const packagedFontFiles[] = {
    "/usr/share/wine/fonts/tahoma.ttf",
    "/usr/share/wine/fonts/tahomabd.ttf",
};

const char symbolFamily[] = "Noto Sans Symbols2";
const char plainSymbolFamily[] = "DejaVu Sans";

struct SymbolGlyph {
    const char *font;   // symbol font, lower case, no blanks at the ends
    char letter;        // the caption's letter
    char32_t symbol;    // what the symbol font draws (in Noto Sans Symbols2)
    char32_t plain;     // a plainer symbol that common fonts carry
};

// The letters the form writes in symbol fonts and what they draw.
const SymbolGlyph symbolGlyphs[] = {
    // order buttons, swap buttons and arrows
    {"wingdings 3", 'Z', 0x1F8A0, 0x25C0},  // reverse: leftwards arrow
    {"wingdings 3", '[', 0x1F8A1, 0x25B6},  // forward: rightwards arrow
    {"wingdings 3", '_', 0x1F8A5, 0x27A1},  // pointing arrow
    {"wingdings 3", 'D', 0x2B80, 0x21C4},   // swap: arrows left and right
    {"wingdings 3", '`', 0x1F8A6, 0x21E6},  // leftwards arrow
    {"wingdings 3", 'f', 0x1F850, 0x2190},  // leftwards arrow
    {"wingdings 3", 'g', 0x1F852, 0x2192},  // rightwards arrow
    // random order buttons
    {"webdings", 's', 0x2753, 0x003F},      // question mark
    {"webdings", 'q', 0x1F5D8, 0x21BB},     // circle of arrows
    // hands, hourglass, keyboard and mouse
    {"wingdings", 'F', 0x261E, 0x261E},     // hand pointing right
    {"wingdings", 'H', 0x261F, 0x261F},     // hand pointing down
    {"wingdings", '6', 0x231B, 0x231B},     // hourglass
    {"wingdings", '7', 0x1F5AE, 0x2328},    // keyboard
    {"wingdings", '8', 0x1F5B0, 0x1F5B0},   // mouse
    // option-menu markers
    {"wingdings 2", 'C', 0x1F449, 0x261B},  // hand pointing right
};

QString normalised(const QString &family)
{
    return family.trimmed().toLower();
}

QString fromUcs4(char32_t c)
{
    const uint code = c;
    return QString::fromUcs4(&code, 1);
}

} // namespace

namespace {

// The families the desktop has, read once, and those the program adds.
QSet<QString> &installedFamilies()
{
    static QSet<QString> names = [] {
        QSet<QString> found;
        for (const QString &f : QFontDatabase().families())
            found.insert(normalised(f));
        return found;
    }();
    return names;
}

void addPackagedFonts()
{
    static bool added = false;
    if (added)
        return;
    added = true;
    if (installedFamilies().contains(normalised(QLatin1String(packagedFamily))))
        return;
    for (const char *file : packagedFontFiles) {
        const QString path = QString::fromLatin1(file);
        if (!QFile::exists(path))
            continue;
        const int id = QFontDatabase::addApplicationFont(path);
        for (const QString &f : QFontDatabase::applicationFontFamilies(id))
            installedFamilies().insert(normalised(f));
    }
}

} // namespace

bool isFontInstalled(const QString &family)
{
    return installedFamilies().contains(normalised(family));
}

void installFontSubstitutes()
{
    addPackagedFonts();
    for (const Substitute &s : textSubstitutes) {
        const QString family = QString::fromLatin1(s.family);
        if (isFontInstalled(family) || !QFont::substitutes(family).isEmpty())
            continue;
        const QStringList candidates = QString::fromLatin1(s.candidates).split(QLatin1Char(';'));
        for (const QString &candidate : candidates) {
            if (isFontInstalled(candidate)) {
                QFont::insertSubstitution(family, candidate);
                break;
            }
        }
    }
}

bool isSymbolFont(const QString &family)
{
    const QString f = normalised(family);
    return f == QLatin1String("wingdings") || f == QLatin1String("wingdings 2")
        || f == QLatin1String("wingdings 3") || f == QLatin1String("webdings");
}

QString symbolFor(const QString &family, QChar letter, bool symbolFontInstalled)
{
    const QString f = normalised(family);
    for (const SymbolGlyph &g : symbolGlyphs) {
        if (letter == QLatin1Char(g.letter) && f == QLatin1String(g.font))
            return fromUcs4(symbolFontInstalled ? g.symbol : g.plain);
    }
    return QString();
}

QString symbolCaption(const QString &family, const QString &caption, bool symbolFontInstalled)
{
    if (!isSymbolFont(family) || caption.isEmpty())
        return QString();
    QString out;
    for (const QChar c : caption) {
        const QString symbol = symbolFor(family, c, symbolFontInstalled);
        if (symbol.isEmpty())
            return QString();
        out += symbol;
    }
    return out;
}

QString symbolFallbackFamily()
{
    return QString::fromLatin1(isFontInstalled(QLatin1String(symbolFamily)) ? symbolFamily
                                                                            : plainSymbolFamily);
}

bool installSymbolFontSubstitutes()
{
    const QString fallback = symbolFallbackFamily();
    // The symbol fonts as the styles spell them ("Webdings " ends in a blank).
    static const char *const spellings[] = {"Wingdings", "Wingdings 2", "Wingdings 3",
                                            "Webdings", "Webdings "};
    for (const char *spelling : spellings) {
        const QString family = QString::fromLatin1(spelling);
        if (!isFontInstalled(family) && !QFont::substitutes(family).contains(fallback))
            QFont::insertSubstitution(family, fallback);
    }
    return fallback == QLatin1String(symbolFamily);
}

bool rewriteSymbolCaption(QWidget *w, bool fullSymbols)
{
    auto *label = qobject_cast<QLabel *>(w);
    auto *button = qobject_cast<QAbstractButton *>(w);
    if (!label && !button)
        return false;
    const QString text = label ? label->text() : button->text();
    if (text.isEmpty() || text.startsWith(QLatin1Char('<')))
        return false;
    // The style sheets set the font when the widget is polished.
    w->ensurePolished();
    const QString family = w->font().family();
    if (!isSymbolFont(family) || isFontInstalled(family))
        return false;
    const QString symbols = symbolCaption(family, text, fullSymbols);
    if (symbols.isNull())
        return false;
    if (label)
        label->setText(symbols);
    else
        button->setText(symbols);
    return true;
}

int applySymbolFontFallbacks(QWidget *root)
{
    if (!root)
        return 0;
    const bool fullSymbols = installSymbolFontSubstitutes();
    QList<QWidget *> widgets = root->findChildren<QWidget *>();
    widgets.prepend(root);
    int rewritten = 0;
    for (QWidget *w : widgets) {
        if (rewriteSymbolCaption(w, fullSymbols))
            ++rewritten;
    }
    return rewritten;
}

} // namespace fonts
