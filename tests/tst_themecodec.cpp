// Reading, checking and writing theme files, without the window.
#include "testsupport.h"
#include "socketfile.h"
#include "themecodec.h"
#include "themefile.h"
#include "themegrammar.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <sys/stat.h>

using namespace themes;

namespace {

// A line of a fixture changed by hand: `from` replaced by `to`.
struct Damage
{
    // One-based number of the fixture line to damage; damagedLines reads it as lines[line - 1]
    // after splitting the file on '\n'.
    int line;
    // Text that must already stand in that line; damagedLines checks this first and prints the
    // line if it is not there.
    QString from;
    // Replacement text; QString::replace swaps every occurrence of from in the line, not just the
    // first.
    QString to;
};

} // namespace

// These declarations let the QtTest data columns of refusals_data and damagedLines_data hold
// ThemeKind, Refusal and QList<Damage>; QTest::addColumn and QFETCH accept only types known to the
// meta-type system.
Q_DECLARE_METATYPE(themes::ThemeKind)
Q_DECLARE_METATYPE(themes::Refusal)
Q_DECLARE_METATYPE(QList<Damage>)

namespace {

// QFINDTESTDATA finds the file under data/themes relative to the test; it gives an empty string
// when the file is not found.
QString fixture(const QString &name)
{
    // The name is joined to the folder, so a name such as "keyboard.txt" becomes
    // "data/themes/keyboard.txt" before the lookup.
    return QFINDTESTDATA(QStringLiteral("data/themes/") + name);
}

// Whole content of a fixture, or an empty array when the file cannot be opened.
QByteArray fixtureBytes(const QString &name)
{
    QFile file(fixture(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A theme whose every text differs from the texts a file gives it.
template <class Theme>
Theme sentinelTheme()
{
    // Starts from a default theme; every line is then overwritten, so no default text is left to
    // match by chance.
    Theme theme;
    forEachLine(theme, [](int line, QString &text, LineKind) { text = QStringLiteral("before %1").arg(line); });
    return theme;
}

// Refusals that need a file made on the spot: too large, a folder, a pipe,
// a socket, nothing at all. Any other name is a file of tests/data/themes.
QString badFilePath(const QString &source, const QTemporaryDir &dir)
{
    // Every made-up case uses this one name in the temporary folder; for "@missing" nothing is
    // created there, so the path names nothing.
    const QString path = dir.filePath(QStringLiteral("theme.txt"));
    // Too large: a complete keyboard fixture followed by maxFileSize line ends. Trailing blank
    // lines are accepted elsewhere (lineEndVariants), so only the size can cause the refusal.
    if (source == QLatin1String("@large")) {
        QFile file(path);
        // An empty return makes refusals fail with the source named.
        if (!file.open(QIODevice::WriteOnly))
            return QString();
        QByteArray content = fixtureBytes(QStringLiteral("keyboard.txt"));
        // The fixture in front pushes the total past maxFileSize by the fixture's own size.
        content += QByteArray(int(maxFileSize), '\n');
        file.write(content);
    } else if (source == QLatin1String("@folder")) {
        // A folder under the file's name, so the path exists but is not a regular file.
        QDir(dir.path()).mkdir(QStringLiteral("theme.txt"));
    } else if (source == QLatin1String("@fifo")) {
        // Named pipe readable and writable by the owner only; a failure gives the empty path that
        // refusals reports.
        if (mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            return QString();
    } else if (source == QLatin1String("@socket")) {
        // A socket at the path; on failure the empty path again makes refusals fail with the
        // source named.
        if (!socketfile::bind(path))
            return QString();
    } else if (source == QLatin1String("@device")) {
        // A character device that exists on the system, returned as it is instead of the temporary
        // path.
        return QStringLiteral("/dev/zero");
    } else if (source != QLatin1String("@missing")) {
        // Any name without one of the "@" forms above is taken as a fixture file.
        return fixture(source);
    }
    // Reached by "@large", "@folder", "@fifo", "@socket" and "@missing", which all share the
    // temporary path.
    return path;
}

// Reads the file into a copy of the sentinel theme and checks the refusal, the line it names, the
// message for the given kind, and that the theme was left exactly as it was.
template <class Theme>
void checkRefused(const QString &path, ThemeKind kind, Refusal refusal, int line, const QString &message)
{
    const Theme before = sentinelTheme<Theme>();
    Theme theme = before;
    const ReadResult result = themefile::read(path, theme);
    // Compared as int, so a mismatch prints two numbers instead of needing a printer for the enum.
    QCOMPARE(int(result.refusal), int(refusal));
    QCOMPARE(result.line, line);
    QCOMPARE(refusalMessage(kind, result), message);
    // A refused read must leave every setting untouched, not just report the failure.
    QVERIFY(theme == before);
}

// Swaps every "\n" for the given end: "a\nb\n" with "\r\n" gives "a\r\nb\r\n", with "\r" gives
// "a\rb\r".
QByteArray withLineEnds(const QByteArray &lf, const QByteArray &end)
{
    QByteArray out = lf;
    out.replace("\n", end);
    return out;
}

} // namespace

// QtTest runs each private slot as a test; a slot named X_data fills the rows that slot X then
// reads one at a time through QFETCH.
class TestThemeCodec : public QObject
{
    Q_OBJECT
private slots:
    // Every way a file can be refused, one row per fixture; the settings
    // stay as they were.
    void refusals_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<ThemeKind>("kind");
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("message");
        // Short aliases that keep each row on one or two lines.
        const auto K = ThemeKind::Keyboard;
        const auto P = ThemeKind::Paint;
        // The line column is the line the result names; rows about the whole file (size, type,
        // binary, unreadable) expect 0.
        QTest::newRow("paint theme opened as keyboard") << "paint.txt" << K << Refusal::WrongKind << 1
                                                        << "This is not a Keyboard theme";
        QTest::newRow("keyboard theme opened as paint") << "keyboard.txt" << P << Refusal::WrongKind << 1
                                                        << "This is not a Paint theme";
        QTest::newRow("language") << "bad-language.txt" << K << Refusal::WrongLanguage << 2
                                  << "This is not an English Theme.";
        QTest::newRow("empty") << "bad-empty.txt" << P << Refusal::WrongLanguage << 2
                               << "This is not an English Theme.";
        // The line named here is the count of lines found, and the message gives it against the
        // 126 a keyboard theme needs.
        QTest::newRow("too few lines") << "bad-too-few-lines.txt" << K << Refusal::TooFewLines << 125
                                       << "Not opened: only 125 of 126 lines";
        QTest::newRow("binary") << "bad-binary.txt" << K << Refusal::NotText << 0 << "Not opened: not a text file";
        QTest::newRow("colour") << "bad-colour.txt" << K << Refusal::BadLine << 4 << "Not opened: line 4 is damaged";
        QTest::newRow("stop above 1") << "bad-stop.txt" << K << Refusal::BadLine << 33
                                      << "Not opened: line 33 is damaged";
        QTest::newRow("gradient type 6") << "bad-gradient-type.txt" << K << Refusal::BadLine << 71
                                         << "Not opened: line 71 is damaged";
        QTest::newRow("stop position 11") << "bad-stop-position.txt" << K << Refusal::BadLine << 75
                                          << "Not opened: line 75 is damaged";
        QTest::newRow("width not a number") << "bad-width.txt" << K << Refusal::BadLine << 47
                                            << "Not opened: line 47 is damaged";
        QTest::newRow("style loads a file") << "bad-style-url.txt" << K << Refusal::BadLine << 42
                                            << "Not opened: line 42 is damaged";
        QTest::newRow("style ends the block") << "bad-style-brace.txt" << K << Refusal::BadLine << 61
                                              << "Not opened: line 61 is damaged";
        QTest::newRow("control character") << "bad-style-control.txt" << K << Refusal::BadLine << 52
                                           << "Not opened: line 52 is damaged";
        QTest::newRow("font line") << "bad-font.txt" << K << Refusal::BadLine << 122
                                   << "Not opened: line 122 is damaged";
        QTest::newRow("paint switch") << "bad-flag.txt" << P << Refusal::BadLine << 215
                                      << "Not opened: line 215 is damaged";
        QTest::newRow("paint background loads a file") << "bad-paint-style.txt" << P << Refusal::BadLine << 110
                                                       << "Not opened: line 110 is damaged";
        // Rows whose source starts with "@" are made by badFilePath on the spot, not read from the
        // fixture folder.
        QTest::newRow("larger than 1 MiB") << "@large" << K << Refusal::TooLarge << 0 << "Not opened: larger than 1 MiB";
        QTest::newRow("folder") << "@folder" << P << Refusal::NotAFile << 0 << "Not opened: not a regular file";
        QTest::newRow("pipe") << "@fifo" << K << Refusal::NotAFile << 0 << "Not opened: not a regular file";
        QTest::newRow("socket") << "@socket" << K << Refusal::NotAFile << 0 << "Not opened: not a regular file";
        QTest::newRow("device") << "@device" << P << Refusal::NotAFile << 0 << "Not opened: not a regular file";
        QTest::newRow("gone") << "@missing" << K << Refusal::Unreadable << 0 << "Not opened: the file cannot be read";
    }
    void refusals()
    {
        // One temporary folder per row, removed when the slot returns, so made-up files never
        // outlive their row.
        QFETCH(QString, source);
        QFETCH(ThemeKind, kind);
        QFETCH(Refusal, refusal);
        QFETCH(int, line);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const QString path = badFilePath(source, dir);
        // An empty path means badFilePath could not build the case; the source name is printed
        // with the failure.
        QVERIFY2(!path.isEmpty(), qPrintable(source));
        // Keyboard and paint themes are different types, so the kind picks the template to
        // instantiate.
        if (kind == ThemeKind::Keyboard)
            checkRefused<KeyboardTheme>(path, kind, refusal, line, message);
        else
            checkRefused<PaintTheme>(path, kind, refusal, line, message);
    }

    // A file that may not be read is refused like a missing one.
    void unreadableFile()
    {
        // The folder keeps owner read, write and execute, so the file can be created inside it.
        QTemporaryDir dir;
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                      | QFileDevice::ExeOwner | QFileDevice::ExeGroup
                                                      | QFileDevice::ExeOther));
        const QString path = dir.filePath(QStringLiteral("theme.txt"));
        // A valid keyboard theme, so only the lack of read permission can cause the refusal.
        QVERIFY(QFile::copy(fixture(QStringLiteral("keyboard.txt")), path));
        // Write-only for the owner: the file exists and is a regular file but cannot be opened for
        // reading.
        QVERIFY(QFile::setPermissions(path, QFileDevice::WriteOwner));
        // Kept alive across the read below, as in failedSaves where it is scoped to the save
        // alone.
        const testsupport::PermissionsApply permissions;
        checkRefused<KeyboardTheme>(path, ThemeKind::Keyboard, Refusal::Unreadable, 0,
                                    QStringLiteral("Not opened: the file cannot be read"));
    }

    void sizeUntoldReadToTheBound_data()
    {
        QTest::addColumn<qint64>("bytes");
        QTest::addColumn<Refusal>("refusal");
        QTest::addColumn<QString>("message");
        // Read whole, and judged on what it holds (text and NULs).
        QTest::newRow("the bound") << maxFileSize << Refusal::NotText << "Not opened: not a text file";
        // One byte more and the read passes the bound, so size is the refusal.
        QTest::newRow("a byte over") << maxFileSize + 1 << Refusal::TooLarge << "Not opened: larger than 1 MiB";
    }
    // A file whose size says nothing of what it holds (a file that grew
    // after it was opened; the kernel's own files, which say they hold
    // nothing) is read to one byte over the bound, and the bytes read tell
    // a file of exactly the bound from one a byte over. Here
    // /proc/<pid>/environ of a process started with an environment of that
    // many bytes ("NAME=value" and a NUL each).
    void sizeUntoldReadToTheBound()
    {
        // The row's total size of the process environment, in bytes, and the refusal and message
        // it must produce.
        QFETCH(qint64, bytes);
        QFETCH(Refusal, refusal);
        QFETCH(QString, message);
        // Strings well under the kernel's bound of 128 KiB each.
        constexpr int strings = 11;
        // A fresh environment, so the child's environ holds only these variables and their sizes
        // add up exactly to bytes.
        QProcessEnvironment environment;
        for (int n = 0; n < strings; ++n) {
            // Names V00 to V10, three characters each, zero-padded to two digits.
            const QString name = QStringLiteral("V%1").arg(n, 2, 10, QLatin1Char('0'));
            // Each name gets bytes/11 bytes and the first also takes the remainder. For bytes =
            // 1100, each share is 100 and the value is 100 - 3 - 2 = 95 characters: "V00=" plus 95
            // x's plus NUL is 100 bytes.
            const qint64 share = bytes / strings + (n == 0 ? bytes % strings : 0);
            // The 2 taken off the share is the '=' and the terminating NUL each string carries in
            // environ.
            environment.insert(name, QString(int(share - name.size() - 2), QLatin1Char('x')));
        }
        QProcess process;
        process.setProcessEnvironment(environment);
        // sleep keeps the process alive for its /proc entry to be read; it is killed as soon as
        // the check is done.
        process.start(QStandardPaths::findExecutable(QStringLiteral("sleep")), {QStringLiteral("60")});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
        const QString path = QStringLiteral("/proc/%1/environ").arg(process.processId());
        // Checks the premise: the kernel reports size 0 for the file, so only the bytes read can
        // show how large it is.
        QCOMPARE(QFileInfo(path).size(), 0);
        checkRefused<KeyboardTheme>(path, ThemeKind::Keyboard, refusal, 0, message);
        // Kill and wait so no child is left running after the test.
        process.kill();
        process.waitForFinished();
    }

    // The good files read, and written back they are the same bytes.
    void goodFilesWriteBackUnchanged()
    {
        KeyboardTheme keyboard;
        // Read from disk through themefile::read, the same path the window uses.
        QVERIFY(themefile::read(fixture(QStringLiteral("keyboard.txt")), keyboard).ok());
        // Texts are kept as written, trailing blank and space before the bracket included;
        // otherwise the write-back below could not match byte for byte.
        QCOMPARE(keyboard.keyBgColor, QStringLiteral("rgba(255, 0, 255, 255 ) "));
        QCOMPARE(keyboard.upperFont, QStringLiteral("font-family: 'Modern No. 20';"));
        QCOMPARE(keyboard.keyBgGradType, QStringLiteral("2"));
        QCOMPARE(themeText(keyboard), fixtureBytes(QStringLiteral("keyboard.txt")));

        PaintTheme paint;
        QVERIFY(themefile::read(fixture(QStringLiteral("paint.txt")), paint).ok());
        QCOMPARE(paint.charPaintColor[93], QStringLiteral("color: green;"));
        // An empty border line is a valid setting and reads back as an empty string.
        QCOMPARE(paint.keyPaintBorder[53], QString());
        QCOMPARE(paint.paintBgStopPos, QStringLiteral("7"));
        // themeText must rebuild the fixture exactly, line ends included.
        QCOMPARE(themeText(paint), fixtureBytes(QStringLiteral("paint.txt")));
    }

    // Every line reaches its own setting and comes back on its own line.
    void everyLineRoundTrips()
    {
        // Texts a line of each kind takes, made distinct by the line number.
        const auto valueFor = [](int line, LineKind kind) -> QString {
            // Each kind gets text in the form its grammar accepts, made distinct by the line
            // number.
            switch (kind) {
            case LineKind::Colour: return QStringLiteral("rgba(%1, 0, 0, 255 ) ").arg(line);
            case LineKind::Stop: return QStringLiteral("0.%1").arg(line);
            case LineKind::TextColour: return QStringLiteral("color: #%1;").arg(line, 6, 10, QLatin1Char('0'));
            case LineKind::Background:
                return QStringLiteral("background-color: #%1; ").arg(line, 6, 10, QLatin1Char('0'));
            case LineKind::Border:
                return QStringLiteral("border-style:solid; border-width: %1px; border-color: #%2;")
                    .arg(line % 10)
                    .arg(line, 6, 10, QLatin1Char('0'));
            case LineKind::Width: return QString::number(line % 100);
            case LineKind::GradientType: return QString::number(line % 6);
            case LineKind::StopPosition: return QString::number(line % 11);
            case LineKind::Flag: return QString::number(line % 2);
            case LineKind::FontFragment: return QStringLiteral("font-family: Font%1;").arg(line);
            case LineKind::FontName: return QStringLiteral("Font %1").arg(line);
            case LineKind::KindMarker:
            case LineKind::LanguageMarker: break;
            }
            return QString();
        };
        KeyboardTheme keyboard;
        keyboard.keyboardFileMarker = QStringLiteral("0");
        // forEachLine hands over each line's setting by reference, so the assignment writes into
        // the theme itself.
        forEachLine(keyboard, [&](int line, QString &text, LineKind kind) {
            if (line > 2 && line != 53) // line 53 repeats line 51
                text = valueFor(line, kind);
        });
        keyboard.languageMarker = QStringLiteral("0");
        KeyboardTheme keyboardBack;
        // Writes the theme out and parses it into a fresh one; equality shows every line reached
        // its own setting.
        QVERIFY(parseTheme(themeText(keyboard), keyboardBack).ok());
        QVERIFY(keyboardBack == keyboard);
        QCOMPARE(keyboardBack.highlightBorderStopPos, QStringLiteral("5")); // line 82
        QCOMPARE(keyboardBack.spareColorName2, QStringLiteral("rgba(110, 0, 0, 255 ) "));

        PaintTheme paint;
        forEachLine(paint, [&](int line, QString &text, LineKind kind) {
            if (line > 2 && line != 224) // line 224 repeats line 223
                text = valueFor(line, kind);
        });
        paint.paintFileMarker = QStringLiteral("1");
        paint.languageMarker = QStringLiteral("0");
        PaintTheme paintBack;
        QVERIFY(parseTheme(themeText(paint), paintBack).ok());
        QVERIFY(paintBack == paint);
        QCOMPARE(paintBack.charPaintColor[0], QStringLiteral("color: #000003;"));
        QCOMPARE(paintBack.keyPaintBackground[0], QStringLiteral("background-color: #000104; "));
        QCOMPARE(paintBack.keyPaintBorder[53],
                 QStringLiteral("border-style:solid; border-width: 1px; border-color: #000211;"));
        QCOMPARE(paintBack.upperFontName, QStringLiteral("Font 232"));
    }

    // The line ends of other systems, a byte-order mark, blank lines after
    // the last line and lines beyond the table read as the plain file.
    void lineEndVariants_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("content");
        // Seven variants for each of the two fixtures, all built from the plain LF file.
        for (const QString &file : {QStringLiteral("keyboard.txt"), QStringLiteral("paint.txt")}) {
            const QByteArray lf = fixtureBytes(file);
            const QByteArray name = file.toLatin1();
            QTest::newRow(name + " CRLF") << file << withLineEnds(lf, "\r\n");
            QTest::newRow(name + " CR") << file << withLineEnds(lf, "\r");
            // The UTF-8 byte-order mark, put in front of the plain content.
            QTest::newRow(name + " BOM") << file << QByteArray("\xEF\xBB\xBF") + lf;
            QTest::newRow(name + " BOM CRLF") << file << QByteArray("\xEF\xBB\xBF") + withLineEnds(lf, "\r\n");
            // Blank lines after the table, the last ending in CRLF, must be ignored.
            QTest::newRow(name + " blank lines after") << file << lf + "\n\n\r\n";
            QTest::newRow(name + " lines after") << file << lf + "more\nlines\n";
            // Drops the final byte, the line end after the last line.
            QTest::newRow(name + " no line end after the last") << file << lf.left(lf.size() - 1);
        }
    }
    void lineEndVariants()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, content);
        // The theme type follows the fixture's name; both branches check that the variant parses
        // to the same theme as the plain file read from disk.
        if (file.startsWith(QLatin1String("keyboard"))) {
            KeyboardTheme plain, variant;
            QVERIFY(themefile::read(fixture(file), plain).ok());
            QVERIFY(parseTheme(content, variant).ok());
            QVERIFY(variant == plain);
        } else {
            PaintTheme plain, variant;
            QVERIFY(themefile::read(fixture(file), plain).ok());
            QVERIFY(parseTheme(content, variant).ok());
            QVERIFY(variant == plain);
        }
    }

    // Lines damaged by hand or on the way: one byte changed, a property the
    // program never writes, a quote or a bracket without its partner. Each
    // is refused with its line named, in a file good but for it; of two
    // damaged lines, the first.
    void damagedLines_data()
    {
        // The file to damage, its damages, and the line the refusal must name.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QList<Damage>>("damages");
        QTest::addColumn<int>("line"); // the line named
        // One damage per row; the line it names is the damaged line.
        const auto row = [](const char *name, const char *file, int line, const QString &from, const QString &to) {
            QTest::newRow(name) << QString::fromLatin1(file) << QList<Damage>{{line, from, to}} << line;
        };
        const auto two = [](const char *name, const char *file, const Damage &first, const Damage &second) {
            // Damages are listed in reverse line order and the expected line is the earlier one,
            // so the refusal names the first line in the file, not the one edited first.
            QTest::newRow(name) << QString::fromLatin1(file) << QList<Damage>{second, first} << first.line;
        };
        // The replacement is one character but two bytes in UTF-8.
        row("flipped byte in a gradient", "keyboard.txt", 42, "255 ) )", QStringLiteral("255 ) ©"));
        row("flipped byte in a colour", "keyboard.txt", 4, "rgba(", "rgca(");
        row("flipped byte in a border", "keyboard.txt", 61, "border-width:3px", "border-width:3pz");
        row("flipped byte in a text colour", "keyboard.txt", 51, "color:", "color;");
        row("flipped byte in a font", "keyboard.txt", 123, "font-family:", "font-familx:");
        // A control byte added after an otherwise valid stop.
        row("flipped byte in a paint key", "paint.txt", 110, "stop: .5", "stop: .5\x01");
        row("size after a text colour", "keyboard.txt", 52, "color: white;", "color: white; font-size: 40pt;");
        row("width before a background", "keyboard.txt", 43, "background-color:", "min-width: 9px; background-color:");
        row("property after a border", "keyboard.txt", 120, "#6e6e6e;", "#6e6e6e; qproperty-text: x;");
        row("picture after a paint background", "paint.txt", 104, "black);", "black); background-image: url(x);");
        // The whole border is replaced by a valid text colour: right syntax, wrong kind of line.
        row("colour of a text on a border line", "paint.txt", 158, "border-style:solid; border-width: 2px; border-color: red;",
            "color: red;");
        row("unbalanced quote in a font", "keyboard.txt", 123, "20';", "20;");
        row("unbalanced quote in a text colour", "keyboard.txt", 52, "white;", "'white;");
        row("unbalanced bracket in a gradient", "keyboard.txt", 43, "black);", "black;");
        row("extra bracket in a border", "keyboard.txt", 61, "#000000);", "#000000));");
        // A closing brace in a sheet could end the style block it is placed in, so it must be
        // refused.
        row("brace in a paint text colour", "paint.txt", 5, "yellow;", "yellow; }");
        two("two damaged lines", "keyboard.txt", {43, "background-color:", "min-width: 9px; background-color:"},
            {52, "color: white;", "color: white; font-size: 40pt;"});
        two("two damaged paint lines", "paint.txt", {5, "yellow;", "yellow; }"},
            {104, "black);", "black); background-image: url(x);"});
    }
    void damagedLines()
    {
        QFETCH(QString, file);
        QFETCH(QList<Damage>, damages);
        QFETCH(int, line);
        // Split on '\n' only; the fixtures use LF line ends, so joining on '\n' below restores
        // every untouched line as it was.
        QStringList lines = QString::fromUtf8(fixtureBytes(file)).split(QLatin1Char('\n'));
        for (const Damage &d : damages) {
            // Fails with the current line printed if the fixture no longer holds the text to
            // damage.
            QVERIFY2(lines[d.line - 1].contains(d.from), qPrintable(lines[d.line - 1]));
            lines[d.line - 1].replace(d.from, d.to);
        }
        const QByteArray content = lines.join(QLatin1Char('\n')).toUtf8();
        ReadResult result;
        if (file == QLatin1String("keyboard.txt")) {
            // Parsed into a sentinel theme and compared to a fresh one, so a refusal that wrote
            // part of the theme is caught.
            KeyboardTheme theme = sentinelTheme<KeyboardTheme>();
            result = parseTheme(content, theme);
            QVERIFY(theme == sentinelTheme<KeyboardTheme>());
        } else {
            PaintTheme theme = sentinelTheme<PaintTheme>();
            result = parseTheme(content, theme);
            QVERIFY(theme == sentinelTheme<PaintTheme>());
        }
        QCOMPARE(int(result.refusal), int(Refusal::BadLine));
        QCOMPARE(result.line, line);
        // The keyboard kind is used for both files, since the damaged-line message has the same
        // form for either kind.
        QCOMPARE(refusalMessage(ThemeKind::Keyboard, result), QStringLiteral("Not opened: line %1 is damaged").arg(line));
    }

    // Of the sheets the window joins, the one whose first line comes first
    // is named, in whatever order the sheets are listed; none when all keep
    // their forms.
    void firstDamagedJoin_data()
    {
        // Empty list: no damaged sheet, and 0 is expected.
        QTest::addColumn<QList<int>>("damaged"); // first lines of the damaged sheets, in list order
        QTest::addColumn<int>("line");
        QTest::newRow("none") << QList<int>{} << 0;
        QTest::newRow("one") << QList<int>{52} << 52;
        QTest::newRow("two in line order") << QList<int>{43, 52} << 43;
        QTest::newRow("two against line order") << QList<int>{110, 5} << 5;
        QTest::newRow("three") << QList<int>{120, 42, 61} << 42;
    }
    void firstDamagedJoin()
    {
        QFETCH(QList<int>, damaged);
        QFETCH(int, line);
        // The text-colour grammar decides which sheets are damaged: the first check shows the good
        // sheet matches, the second that the bad one does not.
        const themegrammar::Grammar &caption = themegrammar::textColour();
        const QString good = QStringLiteral("color: white;");
        const QString bad = QStringLiteral("color: white; qproperty-text: x;");
        QVERIFY(caption.matches(good));
        QVERIFY(!caption.matches(bad));
        // Good sheets before, between and after the damaged ones.
        std::vector<themegrammar::ComposedSheet> sheets{{good, 1, &caption}};
        // Each damaged line adds a bad sheet at that line and a good one just before it. For {110,
        // 5}: good@1, bad@110, good@109, bad@5, good@4, and 5 must come back.
        for (int first : damaged) {
            sheets.push_back({bad, first, &caption});
            sheets.push_back({good, first - 1, &caption});
        }
        // Only the bad sheets count, and the smallest first line wins whatever the order in the
        // list.
        QCOMPARE(themes::firstDamagedJoin(sheets), line);
    }

    void numbers_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("type");     // -1: not a type
        QTest::addColumn<int>("position"); // -1: not a position
        // Gradient types run 0 to 5 and stop positions 0 to 10, so 6 and 10 are positions only;
        // empty, negative and decimal texts are neither.
        QTest::newRow("0") << "0" << 0 << 0;
        QTest::newRow("5") << "5" << 5 << 5;
        QTest::newRow("6") << "6" << -1 << 6;
        QTest::newRow("10") << "10" << -1 << 10;
        QTest::newRow("empty") << "" << -1 << -1;
        QTest::newRow("-1") << "-1" << -1 << -1;
        QTest::newRow("1.0") << "1.0" << -1 << -1;
    }
    void numbers()
    {
        QFETCH(QString, text);
        QFETCH(int, type);
        QFETCH(int, position);
        // value_or(-1) turns an empty optional into the -1 the rows use for a rejected text.
        QCOMPARE(gradientType(text).value_or(-1), type);
        QCOMPARE(stopPosition(text).value_or(-1), position);
        // Only accepted types are written back, and numberText must give the same text.
        if (type >= 0)
            QCOMPARE(numberText(type), text);
    }

    void themeNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        // The rows show the name as the file name with its last four characters cut: ".text"
        // leaves "Blue.", and "abc" is too short and gives nothing.
        QTest::newRow("txt") << "/home/u/Blue.txt" << "Blue";
        QTest::newRow("blanks") << "/home/u/Paint Theme.txt" << "Paint Theme";
        QTest::newRow("longer extension") << "/home/u/Blue.text" << "Blue.";
        QTest::newRow("only the extension") << "/home/u/.txt" << "";
        QTest::newRow("short") << "abc" << "";
        QTest::newRow("no folder") << "Green.txt" << "Green";
    }
    void themeNames()
    {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(themeNameOf(path), name);
    }

    // A save that cannot finish leaves what stood at the path as it was and
    // says why.
    void failedSaves_data()
    {
        QTest::addColumn<QString>("where");
        // Four ways a save cannot finish: a folder it cannot write, a folder that does not exist,
        // a folder at the path itself, and no path at all.
        QTest::newRow("read-only folder") << "read-only";
        QTest::newRow("folder gone") << "gone";
        QTest::newRow("a folder at the path") << "folder";
        QTest::newRow("no name") << "cancelled";
    }
    void failedSaves()
    {
        QFETCH(QString, where);
        QTemporaryDir dir;
        const QString folder = dir.filePath(QStringLiteral("themes"));
        QVERIFY(QDir().mkpath(folder));
        QString path = folder + QStringLiteral("/Keyboard Theme.txt");
        // The file that stands at the path before the save; every case must leave it byte for
        // byte.
        const QByteArray old("old theme\n");
        QFile oldFile(path);
        QVERIFY(oldFile.open(QIODevice::WriteOnly));
        oldFile.write(old);
        oldFile.close();
        const QFileDevice::Permissions readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner
            | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
        // The top folder keeps owner write but loses it for group and others.
        QVERIFY(QFile::setPermissions(dir.path(), readOnly | QFileDevice::WriteOwner));
        if (where == QLatin1String("read-only")) {
            // The themes folder loses owner write, so nothing can be created or replaced inside
            // it.
            QVERIFY(QFile::setPermissions(folder, readOnly));
        } else if (where == QLatin1String("gone")) {
            // A path inside a subfolder that was never created.
            path = dir.filePath(QStringLiteral("gone/Keyboard Theme.txt"));
        } else if (where == QLatin1String("folder")) {
            path = folder;
        } else {
            // An empty path, the case where no name was chosen.
            path.clear();
        }
        const QByteArray content = fixtureBytes(QStringLiteral("keyboard.txt"));
        SaveResult result;
        {
            const testsupport::PermissionsApply permissions;
            // Saved in its own scope so only the save runs under the permissions object.
            result = saveTheme(path, content);
        }
        // Owner access is restored so the old file can be read back and QTemporaryDir can remove
        // the tree.
        QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        QVERIFY(!result.ok);
        QVERIFY(!result.error.isEmpty());
        QFile check(folder + QStringLiteral("/Keyboard Theme.txt"));
        QVERIFY(check.open(QIODevice::ReadOnly));
        QCOMPARE(check.readAll(), old);
        // QDir::Hidden also counts dot-files, so a temporary file left by the failed save would
        // raise the count above 1.
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // A save replaces the whole file and leaves nothing else behind.
    void saveReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("Paint Theme.txt"));
        QFile longer(path);
        QVERIFY(longer.open(QIODevice::WriteOnly));
        // The old file is far longer than the theme, so any leftover tail would show in the
        // comparison below.
        longer.write(QByteArray(100000, 'x'));
        longer.close();
        const QByteArray content = fixtureBytes(QStringLiteral("paint.txt"));
        const SaveResult result = saveTheme(path, content);
        QVERIFY2(result.ok, qPrintable(result.error));
        QFile saved(path);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // Exactly the new content, with nothing of the 100000 x's left after it.
        QCOMPARE(saved.readAll(), content);
        // Only the saved file stands in the folder; no temporary or backup file is left.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }
};

BRILLORN_TEST_MAIN(TestThemeCodec)
#include "tst_themecodec.moc"
