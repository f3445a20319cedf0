// Names the user chooses written into style sheets: the text each gives, and
// that a label with the resulting sheet reads back exactly that name (the
// picture shows, the font family is the chosen one), whatever quotes,
// brackets, braces or semicolons the name holds.
#include "testsupport.h"

#include "stylequote.h"

#include <QLabel>
#include <QTemporaryDir>

class TestStyleQuote : public QObject
{
    Q_OBJECT

private slots:
    void pictureNames_data();
    void pictureNames();
    void unquotableNames();
    void fontFamilies_data();
    void fontFamilies();
};

void TestStyleQuote::pictureNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("url");
    QTest::newRow("plain") << "tile.png" << "url(\"%1/tile.png\")";
    QTest::newRow("apostrophe") << "it's.png" << "url(\"%1/it's.png\")";
    QTest::newRow("brackets and blanks") << "a (b) c.png" << "url(\"%1/a (b) c.png\")";
    QTest::newRow("braces and semicolon") << "x;} QLabel{color:red.png" << "url(\"%1/x;} QLabel{color:red.png\")";
    QTest::newRow("double quote") << "say \"hi\".png" << "url(\"%1/say \\\"hi\\\".png\")";
    QTest::newRow("backslash") << "back\\slash.png" << "url(\"%1/back\\\\slash.png\")";
    // The parser's escape pass would read "\\41" as "\\A", "\\22" as an
    // escaped quote.
    QTest::newRow("backslash before hex digits")
        << "\\41 \\22 \\0 \\5c.png" << "url(\"%1/\\\\00005c41 \\\\00005c22 \\\\00005c0 \\\\00005c5c.png\")";
}

void TestStyleQuote::pictureNames()
{
    QFETCH(QString, name);
    QFETCH(QString, url);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.path() + QLatin1Char('/') + name;
    QImage blue(4, 4, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    QVERIFY(blue.save(path, "PNG"));

    const QString written = stylequote::url(path);
    QCOMPARE(written, url.arg(dir.path()));

    // The picture tiles the label: the name reached the parser whole.
    QLabel label;
    label.resize(20, 20);
    label.setStyleSheet(QStringLiteral("background-color: white; background-image: ") + written
                        + QStringLiteral(";"));
    QCOMPARE(label.grab().toImage().pixelColor(10, 10), QColor(Qt::blue));
}

// A line break cannot stand in a style-sheet string: such a name gives no
// url at all, and the empty path names no picture.
void TestStyleQuote::unquotableNames()
{
    QCOMPARE(stylequote::url(QStringLiteral("/tmp/new\nline.png")), QString());
    QCOMPARE(stylequote::url(QStringLiteral("/tmp/a\rb.png")), QString());
    QCOMPARE(stylequote::quoted(QStringLiteral("form\ffeed")), QString());
    QCOMPARE(stylequote::url(QString()), QStringLiteral("url()"));
}

void TestStyleQuote::fontFamilies_data()
{
    QTest::addColumn<QString>("family");
    QTest::addColumn<QString>("fragment");
    QTest::newRow("one word") << "Calibri" << "font-family: 'Calibri';";
    QTest::newRow("blanks") << "Times New Roman" << "font-family: 'Times New Roman';";
    QTest::newRow("keyword Light") << "DejaVu Sans Light" << "font-family: 'DejaVu Sans Light';";
    QTest::newRow("keyword Text") << "Old English Text MT" << "font-family: 'Old English Text MT';";
    QTest::newRow("keyword alone") << "Highlight" << "font-family: 'Highlight';";
    QTest::newRow("dot and digits") << "Modern No. 20" << "font-family: 'Modern No. 20';";
    QTest::newRow("another script") << QStringLiteral("文泉驿微米黑") << QStringLiteral("font-family: '文泉驿微米黑';");
    // Visible characters beyond ASCII stand as they are: a voiced sound
    // mark, a typographic apostrophe, a letter outside the Basic
    // Multilingual Plane.
    QTest::newRow("sound mark") << QStringLiteral("モトヤLシータ゛3等幅")
                                << QStringLiteral("font-family: 'モトヤLシータ゛3等幅';");
    QTest::newRow("typographic apostrophe") << QStringLiteral("It’s Mine")
                                            << QStringLiteral("font-family: 'It’s Mine';");
    QTest::newRow("outside the BMP") << QStringLiteral("Math 𝔄𝔅") << QStringLiteral("font-family: 'Math 𝔄𝔅';");
    QTest::newRow("blanks at the ends") << " Wide " << "font-family: ' Wide ';";
    // Other characters are escaped, "\\" and the six hex digits of each
    // UTF-16 unit.
    QTest::newRow("semicolon and colon") << "Evil; color: red"
                                         << "font-family: 'Evil\\\\00003b color\\\\00003a red';";
    QTest::newRow("apostrophe") << "It's Mine" << "font-family: 'It\\\\000027s Mine';";
    QTest::newRow("double quote") << "Say \"Hi\"" << "font-family: 'Say \\\\000022Hi\\\\000022';";
    QTest::newRow("exclamation and slash") << "Wow! A/B" << "font-family: 'Wow\\\\000021 A\\\\00002fB';";
    QTest::newRow("braces") << "X} * {color: red"
                            << "font-family: 'X\\\\00007d \\\\00002a \\\\00007bcolor\\\\00003a red';";
    QTest::newRow("url") << "url(/any/file)" << "font-family: 'url(\\\\00002fany\\\\00002ffile)';";
    // A backslash, also before hex digits, and a family that reads like an
    // escape: the parser's escape pass must leave the name whole.
    QTest::newRow("backslashes") << "\\41 \\\\00003a" << "font-family: '\\\\00005c41 \\\\00005c\\\\00005c00003a';";
    QTest::newRow("escaped character before hex digits") << "a:bad" << "font-family: 'a\\\\00003abad';";
    QTest::newRow("tab") << "A\tB" << "font-family: 'A\\\\000009B';";
    QTest::newRow("zero-width joiner") << QStringLiteral("A\u200dB") << "font-family: 'A\\\\00200dB';";
    QTest::newRow("private use outside the BMP") << QString::fromUcs4(U"P\U000F0001")
                                                 << "font-family: 'P\\\\00db80\\\\00dc01';";
    const QString longest(200, QLatin1Char('W'));
    QTest::newRow("200 characters") << longest << "font-family: '" + longest + "';";
    // No family text: empty, a NUL, half a surrogate pair.
    QTest::newRow("empty") << "" << "font-family: ;";
    QTest::newRow("NUL") << QString(QChar(0)) << "font-family: ;";
    QTest::newRow("lone surrogate") << QString(QChar(0xd835)) << "font-family: ;";
}

void TestStyleQuote::fontFamilies()
{
    QFETCH(QString, family);
    QFETCH(QString, fragment);
    QCOMPARE(stylequote::fontFamily(family), fragment);
    const QString text = stylequote::familyText(family);
    if (fragment == QLatin1String("font-family: ;")) {
        QVERIFY(text.isEmpty());
        return;
    }
    // The family text stands for the family, and ends where the fragment
    // closes its quote.
    QCOMPARE(stylequote::familyOf(text), family);
    QCOMPARE(stylequote::familyTextEnd(fragment, 14), fragment.size() - 2);
    // A label with the fragment asks for exactly that family and keeps the
    // colour that follows it.
    QLabel label(QStringLiteral("a"));
    label.setStyleSheet(fragment + QStringLiteral("color: rgb(1, 2, 3);"));
    label.ensurePolished();
    QCOMPARE(label.font().family(), family);
    QCOMPARE(label.palette().color(QPalette::WindowText), QColor(1, 2, 3));
}

BRILLORN_TEST_MAIN(TestStyleQuote)
#include "tst_stylequote.moc"
