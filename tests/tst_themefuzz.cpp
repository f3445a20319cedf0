// The theme reader against a few thousand mutants of saved theme files: bytes
// flipped, changed, dropped or added, injection snippets put in, lines
// swapped for others. Whatever it accepts must compose only sheets of known
// forms: the forms of the reader's own grammar, and, checked independently,
// declarations of the properties the program writes whose values load and
// set nothing, which Qt's own parser reads without complaint.
#include "testsupport.h"

#include "themecodec.h"
#include "themegrammar.h"

#include <QLabel>
#include <QRandomGenerator>
#include <QSet>

using namespace themes;

namespace {

QByteArray fixtureBytes(const QString &name)
{
    QFile file(QFINDTESTDATA(QStringLiteral("data/themes/") + name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const char *const snippets[] = {
    "'", "\"", "{", "}", "(", ")", ";", "\\", "/*", ": ", "url(/any/file)", "qproperty-text: \"X\";",
    "; x: y;", "font-size: 30pt;", "min-width: 9px;", " } * { color: red; ", "background-image: ur",
};

// The kind of each line of a theme, from line 1.
template <class Theme>
std::vector<LineKind> kindsOf()
{
    Theme theme;
    std::vector<LineKind> kinds;
    forEachLine(theme, [&](int, QString &, LineKind kind) { kinds.push_back(kind); });
    return kinds;
}

// One mutation of `content`, chosen and placed by `random`; `kinds` are the
// kinds of its lines.
void mutate(QByteArray &content, const std::vector<LineKind> &kinds, QRandomGenerator &random)
{
    const int at = content.isEmpty() ? 0 : int(random.bounded(content.size()));
    QList<QByteArray> lines = content.split('\n');
    const int to = int(random.bounded(lines.size()));
    int from = int(random.bounded(lines.size()));
    switch (random.bounded(8)) {
    case 0: // one bit
        if (!content.isEmpty())
            content[at] = char(content[at] ^ char(1 << random.bounded(8)));
        return;
    case 1: // one byte, printable
        if (!content.isEmpty())
            content[at] = char(0x20 + random.bounded(0x5f));
        return;
    case 2:
        content.remove(at, 1);
        return;
    case 3:
        content.insert(at, snippets[random.bounded(int(std::size(snippets)))]);
        return;
    case 4: // a digit for another
        for (int i = at; i < content.size(); ++i) {
            if (content[i] >= '0' && content[i] <= '9') {
                content[i] = char('0' + random.bounded(10));
                break;
            }
        }
        return;
    case 5: // a line in place of another of its kind
        for (int tries = 0; tries < 20 && to < int(kinds.size()); ++tries, from = int(random.bounded(lines.size())))
            if (from < int(kinds.size()) && kinds[std::size_t(from)] == kinds[std::size_t(to)])
                break;
        lines[to] = lines[from];
        break;
    case 6: // a line in place of any other
        lines[to] = lines[from];
        break;
    default: // two lines joined
        lines[to] += lines[from];
        break;
    }
    content = lines.join('\n');
}

// The sheet as declarations, without the grammar: "property: value;" of
// the properties the program writes, values that load, set or close
// nothing, quotes that close.
bool plainDeclarations(const QString &sheet, QString *why)
{
    static const QSet<QString> properties = {
        QStringLiteral("background-color"), QStringLiteral("border-style"), QStringLiteral("border-width"),
        QStringLiteral("border-color"),     QStringLiteral("border"),       QStringLiteral("border-radius"),
        QStringLiteral("color"),            QStringLiteral("font-family"),  QStringLiteral("font-size"),
        QStringLiteral("font-style"),
    };
    QStringList declarations;
    QString current;
    QChar quote;
    for (const QChar c : sheet) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char(';')) {
            declarations << current;
            current.clear();
            continue;
        }
        current += c;
    }
    if (!quote.isNull() || !current.trimmed().isEmpty()) {
        *why = QStringLiteral("unclosed: ") + current;
        return false;
    }
    for (const QString &declaration : qAsConst(declarations)) {
        if (declaration.trimmed().isEmpty())
            continue;
        const int colon = declaration.indexOf(QLatin1Char(':'));
        const QString property = declaration.left(colon).trimmed();
        const QString value = declaration.mid(colon + 1);
        if (colon < 0 || !properties.contains(property)) {
            *why = QStringLiteral("property: ") + declaration;
            return false;
        }
        for (const char *bad : {"{", "}", "\\", "/*", "url(", "qproperty"}) {
            if (value.contains(QLatin1String(bad), Qt::CaseInsensitive)) {
                *why = QStringLiteral("value: ") + declaration;
                return false;
            }
        }
    }
    return true;
}

// Whether Qt parses the sheet without a complaint.
QStringList *parseComplaints = nullptr;

void collectComplaints(QtMsgType, const QMessageLogContext &, const QString &message)
{
    if (parseComplaints)
        parseComplaints->append(message);
}

bool qtParses(const QString &sheet)
{
    QStringList complaints;
    parseComplaints = &complaints;
    const QtMessageHandler previous = qInstallMessageHandler(collectComplaints);
    {
        QLabel label;
        label.setStyleSheet(sheet);
        label.ensurePolished();
    }
    qInstallMessageHandler(previous);
    parseComplaints = nullptr;
    return complaints.filter(QStringLiteral("Could not parse")).isEmpty();
}

} // namespace

class TestThemeFuzz : public QObject
{
    Q_OBJECT
private slots:
    // The independent checks tell a bad sheet from a good one.
    void checksTellBadSheets()
    {
        QString why;
        QVERIFY(plainDeclarations(QStringLiteral("border-radius: 10px;color: white;font-family: 'A B';"), &why));
        QVERIFY(!plainDeclarations(QStringLiteral("color: white; x: '\"' \"font-family: '\" ; } * { y: 1';"), &why));
        QVERIFY(!plainDeclarations(QStringLiteral("background-color: black; qproperty-text: \"SPLIT\";"), &why));
        QVERIFY(!plainDeclarations(QStringLiteral("background-image: url(/any/file);"), &why));
        QVERIFY(qtParses(QStringLiteral("border-radius: 10px;background-color: black; ")));
        QVERIFY(!qtParses(QStringLiteral("background-color: rgba(255, 0, 255, 255 ©;")));
    }

    void mutantsComposeOnlyKnownForms()
    {
        QRandomGenerator random(20261214);
        const QByteArray keyboard = fixtureBytes(QStringLiteral("keyboard.txt"));
        const QByteArray paint = fixtureBytes(QStringLiteral("paint.txt"));
        const std::vector<LineKind> keyboardKinds = kindsOf<KeyboardTheme>();
        const std::vector<LineKind> paintKinds = kindsOf<PaintTheme>();
        QVERIFY(!keyboard.isEmpty() && !paint.isEmpty());
        constexpr int mutants = 4000;
        int accepted = 0;
        int refused = 0;
        int composedChecked = 0;
        QSet<QString> parsedByQt;
        QElapsedTimer clock;
        clock.start();
        for (int i = 0; i < mutants; ++i) {
            const bool isKeyboard = i % 2 == 0;
            QByteArray content = isKeyboard ? keyboard : paint;
            const int mutations = 1 + int(random.bounded(3));
            for (int m = 0; m < mutations; ++m)
                mutate(content, isKeyboard ? keyboardKinds : paintKinds, random);
            std::vector<themegrammar::ComposedSheet> sheets;
            KeyboardTheme keyboardTheme;
            PaintTheme paintTheme;
            const ReadResult result = isKeyboard ? parseTheme(content, keyboardTheme) : parseTheme(content, paintTheme);
            if (!result.ok()) {
                ++refused;
                continue;
            }
            ++accepted;
            sheets = isKeyboard ? themegrammar::composedSheets(keyboardTheme) : themegrammar::composedSheets(paintTheme);
            for (const themegrammar::ComposedSheet &composed : sheets) {
                ++composedChecked;
                QVERIFY2(composed.form->matches(composed.sheet), qPrintable(composed.sheet));
                QString why;
                QVERIFY2(plainDeclarations(composed.sheet, &why), qPrintable(why));
                if (!parsedByQt.contains(composed.sheet)) {
                    QVERIFY2(qtParses(composed.sheet), qPrintable(composed.sheet));
                    parsedByQt.insert(composed.sheet);
                }
            }
        }
        qInfo("%d mutants in %lld ms: %d accepted, %d refused; %d composed sheets checked, %d distinct ones "
              "parsed by Qt",
              mutants, clock.elapsed(), accepted, refused, composedChecked, int(parsedByQt.size()));
        QVERIFY(accepted > 100);
        QVERIFY(refused > 100);
    }
};

BRILLORN_TEST_MAIN(TestThemeFuzz)
#include "tst_themefuzz.moc"
