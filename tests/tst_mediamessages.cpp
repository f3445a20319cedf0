// The messages of refused media files where the user reads them: each
// stands whole beside the row whose button chose the file, or in its
// panel's free corner, and covers no control. The window lays its text out
// at 96 dpi whatever DPI the desktop asks for (appsetup), so this holds at
// 120 dpi as well.
#include "testsupport.h"
#include "zorimel.h"

#include "gifbytes.h"
#include "littleendian.h"
#include "picturefiles.h"
#include "pngbytes.h"
#include "windowtesting.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTextLayout>

namespace {

// A BMP header that declares 8000 x 6400 pixels (51 MP), with no pixels:
// refused from its header as too large, the longest of a picture's reasons.
QByteArray bmpOf51Megapixels()
{
    using littleendian::le16;
    using littleendian::le32;
    return "BM" + le32(54) + le32(0) + le32(54) + le32(40) + le32(8000) + le32(6400) + le16(1) + le16(24)
           + le32(0) + le32(0) + le32(0) + le32(0) + le32(0) + le32(0);
}

// The visible controls of `panel` and those laid over it (widgets stacked
// above it or above one of its parents, such as the open buttons): the
// widgets a message on the panel may not cover. Containers count by their
// children.
QList<QWidget *> controlsOver(QWidget *panel, const QWidget *message)
{
    QList<QWidget *> found;
    const auto take = [&](QWidget *root) {
        QList<QWidget *> all = root->findChildren<QWidget *>();
        all.prepend(root);
        for (QWidget *w : all) {
            if (w == message || w == panel || !w->isVisible())
                continue;
            bool container = false;
            for (const QObject *child : w->children()) {
                const auto *childWidget = qobject_cast<const QWidget *>(child);
                container = container || (childWidget && childWidget->isVisible());
            }
            if (!container)
                found.append(w);
        }
    };
    take(panel);
    for (QWidget *w = panel; w->parentWidget(); w = w->parentWidget()) {
        const QObjectList siblings = w->parentWidget()->children();
        for (int at = siblings.indexOf(w) + 1; at < siblings.size(); ++at) {
            if (auto *above = qobject_cast<QWidget *>(siblings.at(at)))
                take(above);
        }
    }
    return found;
}

QRect inWindow(const QWidget *w)
{
    return QRect(w->mapTo(w->window(), QPoint(0, 0)), w->size());
}

} // namespace

namespace {

class GameWindow : public zorimel
{
public:
    using zorimelState::pictureReads;
    using zorimelState::pictures;
};

constexpr QChar firstStrongIsolate(0x2068);
constexpr QChar popDirectionalIsolate(0x2069);

// Where the characters from `from` to `to` (logical positions, ends left
// out) stand on one line of `text` laid out left to right as the label lays
// it: the leftmost and the rightmost x.
QPair<qreal, qreal> across(const QString &text, const QFont &font, int from, int to)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    qreal left = 1e9, right = -1e9;
    for (int at = from + 1; at < to; ++at) {
        left = qMin(left, line.cursorToX(at));
        right = qMax(right, line.cursorToX(at));
    }
    return {left, right};
}

} // namespace

class TestMediaMessages : public QObject, windowtesting::GameWindowFixture<GameWindow>
{
    Q_OBJECT

    windowtesting::FileAnswers files;
    QTemporaryDir dir;

    QLabel *message(const QString &panel) const
    {
        return widget<QWidget>(panel)->findChild<QLabel *>(QStringLiteral("mediaMessage"));
    }

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void refusalFitsItsPlace_data();
    void refusalFitsItsPlace();
    void rightToLeftNameReadsRight_data();
    void rightToLeftNameReadsRight();
    void newestChoiceSpeaks_data();
    void newestChoiceSpeaks();
    void clearTakesItsRowsMessage_data();
    void clearTakesItsRowsMessage();
};

void TestMediaMessages::refusalFitsItsPlace_data()
{
    QTest::addColumn<QString>("menu");   // the options panel to open
    QTest::addColumn<QString>("button"); // the row's open button
    QTest::addColumn<QString>("panel");  // where the message stands
    QTest::addColumn<QString>("file");   // the refused file: a 51 MP picture or a float WAV
    const QString picture = QStringLiteral("holiday pictures from the summer by the sea 2026 - 0001.bmp");
    const QString sound = QStringLiteral("keystroke sound recorded in the studio - take 12.wav");
    for (const char *row : {"openImageKeys", "openImageKeypress", "openImageHighlight", "openImageMouseover"})
        QTest::newRow(row) << "menuPhotos" << row << "framePhotos" << picture;
    QTest::newRow("openImageMain") << "menuPhotos"
                                   << "openImageMain"
                                   << "framePhotosMain" << picture;
    // The end-of-key panel has no room of its own to spare.
    QTest::newRow("openImageFinished") << "menuBrillornKeyboard"
                                       << "openImageFinished"
                                       << "frameBrillornKeyboard" << picture;
    QTest::newRow("openAudio") << "menuAudio"
                               << "openAudio"
                               << "frameAudio" << sound;
    QTest::newRow("openAudioPulse") << "menuBrillornKeyboard"
                                    << "openAudioPulse"
                                    << "frameBrillornKeyboard" << sound;
}

void TestMediaMessages::refusalFitsItsPlace()
{
    QFETCH(QString, menu);
    QFETCH(QString, button);
    QFETCH(QString, panel);
    QFETCH(QString, file);
    QTemporaryDir folder;
    const QString path = folder.filePath(file);
    if (file.endsWith(QLatin1String(".bmp"))) {
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bmpOf51Megapixels());
    } else {
        QVERIFY(QFile::copy(QFINDTESTDATA("data/media/float-32bit.wav"), path));
    }
    click(QStringLiteral("options"));
    click(menu);
    files.click(game.get(), button, path);
    QLabel *message = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((message = widget<QWidget>(panel)->findChild<QLabel *>(QStringLiteral("mediaMessage")))
                                 && message->isVisible(),
                             20000);

    // Whole: every line of it has room.
    const int needed = message->heightForWidth(message->width());
    QVERIFY2(message->height() >= needed,
             qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(message->text()).arg(needed).arg(message->height())));
    // Within its panel, and over no control.
    QVERIFY(widget<QWidget>(panel)->rect().contains(message->geometry()));
    const QRect at = inWindow(message);
    QStringList covered;
    for (QWidget *control : controlsOver(widget<QWidget>(panel), message)) {
        if (inWindow(control).intersects(at))
            covered << control->objectName();
    }
    QVERIFY2(covered.isEmpty(), qPrintable(QStringLiteral("\"%1\" at (%2, %3) %4 x %5 covers %6")
                                               .arg(message->text())
                                               .arg(message->x())
                                               .arg(message->y())
                                               .arg(message->width())
                                               .arg(message->height())
                                               .arg(covered.join(QStringLiteral(", ")))));
}

void TestMediaMessages::rightToLeftNameReadsRight_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why");
    QTest::addColumn<bool>("isolated"); // the name holds right-to-left letters or digits
    const QString shalom = QString::fromUtf8("\u05e9\u05dc\u05d5\u05dd");
    const QString notAPicture = QStringLiteral("Not a picture.");
    QTest::newRow("a picture on the keys") << "menuPhotos" << "openImageKeys" << "framePhotos"
                                           << shalom + ".png" << notAPicture << true;
    // Long: cut in its middle to fit the end-of-key panel's corner.
    QTest::newRow("a long name on the end-of-key panel")
        << "menuBrillornKeyboard" << "openImageFinished" << "frameBrillornKeyboard"
        << QString::fromUtf8("\u05ea\u05de\u05d5\u05e0\u05d4 \u05de\u05d4\u05d7\u05d5\u05e4\u05e9\u05d4 "
                             "\u05d1\u05d9\u05dd \u05d4\u05de\u05dc\u05d7 2026.gif")
        << notAPicture << true;
    QTest::newRow("a sound") << "menuAudio" << "openAudio" << "frameAudio" << shalom + ".wav"
                             << "Cannot play 32-bit float." << true;
    // Marks that reorder what follows them are not shown: the name cannot
    // pass for another ("gnp.exe" read backwards).
    QTest::newRow("an override in the name") << "menuPhotos" << "openImageMain" << "framePhotosMain"
                                             << QString::fromUtf8("holiday\u202Egnp.exe") << notAPicture << false;
    // The other right-to-left scripts: Arabic letters (and Syriac and
    // Thaana, of the same class), N'Ko, and Arabic-Indic digits, which
    // are right-to-left numbers among left-to-right letters.
    const QString sura = QString::fromUtf8("\u0635\u0648\u0631\u0629");
    QTest::newRow("an Arabic name") << "menuPhotos" << "openImageKeys" << "framePhotos" << sura + ".png"
                                    << notAPicture << true;
    QTest::newRow("an Arabic word after Latin letters")
        << "menuBrillornKeyboard" << "openImageFinished" << "frameBrillornKeyboard"
        << "photo " + sura + ".gif" << notAPicture << true;
    QTest::newRow("an Arabic sound name") << "menuAudio" << "openAudio" << "frameAudio" << sura + ".wav"
                                          << "Cannot play 32-bit float." << true;
    QTest::newRow("Arabic-Indic digits") << "menuPhotos" << "openImageMain" << "framePhotosMain"
                                         << QString::fromUtf8("photo \u0661\u0662\u0663.png") << notAPicture << true;
    QTest::newRow("a Syriac name") << "menuPhotos" << "openImageKeys" << "framePhotos"
                                   << QString::fromUtf8("\u0710\u0712\u0713.png") << notAPicture << true;
    QTest::newRow("a Thaana name") << "menuPhotos" << "openImageKeys" << "framePhotos"
                                   << QString::fromUtf8("\u0784\u07a6\u0787\u07a8.png") << notAPicture << true;
    QTest::newRow("an N'Ko name") << "menuPhotos" << "openImageKeys" << "framePhotos"
                                  << QString::fromUtf8("\u07ca\u07cb\u07cc.png") << notAPicture << true;
}

// A name that holds right-to-left letters is isolated in its message: the
// message reads left to right as every other one, the whole name first and
// why after it, and the name's own letters keep their order within it.
void TestMediaMessages::rightToLeftNameReadsRight()
{
    QFETCH(QString, menu);
    QFETCH(QString, button);
    QFETCH(QString, panel);
    QFETCH(QString, name);
    QFETCH(QString, why);
    QFETCH(bool, isolated);
    const QString path = dir.filePath(name);
    if (name.endsWith(QLatin1String(".wav")))
        QVERIFY(QFile::copy(QFINDTESTDATA("data/media/float-32bit.wav"), path));
    else
        QVERIFY(picturefiles::write(path, "not a picture at all"));
    click(QStringLiteral("options"));
    click(menu);
    files.click(game.get(), button, path);
    QTRY_VERIFY_WITH_TIMEOUT(message(panel) && message(panel)->isVisible(), 20000);
    const QString text = message(panel)->text();

    QVERIFY2(text.endsWith(QStringLiteral(": ") + why), qPrintable(text));
    QVERIFY2(!text.isRightToLeft(), qPrintable(text));
    for (const QChar reordering : {QChar(0x202A), QChar(0x202B), QChar(0x202D), QChar(0x202E)})
        QVERIFY(!text.contains(reordering));
    const int nameEnd = text.size() - why.size() - 2;
    // Only a name without right-to-left letters or digits goes without.
    QVERIFY2(text.startsWith(firstStrongIsolate) == isolated, qPrintable(text));
    if (isolated) {
        QCOMPARE(text.at(nameEnd - 1), popDirectionalIsolate);
        QCOMPARE(text.count(firstStrongIsolate), 1);
        QCOMPARE(text.count(popDirectionalIsolate), 1);
    }
    // Laid out: why stands right of the whole name.
    const QFont font = message(panel)->font();
    const auto named = across(text, font, 0, nameEnd);
    const auto reason = across(text, font, nameEnd + 1, text.size());
    QVERIFY2(reason.first > named.second, qPrintable(QStringLiteral("\"%1\": the name reaches x %2, why starts at x %3")
                                                          .arg(text)
                                                          .arg(named.second)
                                                          .arg(reason.first)));
    // And the whole message stands in its room.
    QVERIFY(message(panel)->heightForWidth(message(panel)->width()) <= message(panel)->height());
}

void TestMediaMessages::newestChoiceSpeaks_data()
{
    QTest::addColumn<bool>("olderTaken");
    QTest::addColumn<bool>("newerTaken");
    QTest::newRow("an older picture taken after a newer one refused") << true << false;
    QTest::newRow("an older picture refused after a newer one taken") << false << true;
}

// The four key pictures' rows share one place for their messages. A
// picture chosen on one row takes a while to read (50 megapixels); another
// chosen on the next row meanwhile is read at once. When the older read
// ends, whether its picture is taken or refused, the place still says what
// it said of the newer choice.
void TestMediaMessages::newestChoiceSpeaks()
{
    QFETCH(bool, olderTaken);
    QFETCH(bool, newerTaken);
    QByteArray big = pngbytes::blackPng(10000, 5000);
    if (!olderTaken) // its last block of pixels damaged: refused once decoded
        big[big.size() - 13] = char(big.at(big.size() - 13) ^ 1);
    const QString older = dir.filePath(QStringLiteral("older.png"));
    const QString newer = dir.filePath(QStringLiteral("newer.png"));
    QVERIFY(picturefiles::write(older, big));
    QVERIFY(picturefiles::write(newer, newerTaken ? pngbytes::blackPng(8, 4) : QByteArray("no picture")));
    click(QStringLiteral("options"));
    click(QStringLiteral("menuPhotos"));
    const int keys = 0, keypress = 1;

    files.click(game.get(), QStringLiteral("openImageKeys"), older);
    files.click(game.get(), QStringLiteral("openImageKeypress"), newer);
    QTRY_VERIFY_WITH_TIMEOUT(!game->pictureReads.pending(keypress), 20000);
    const auto said = [this] {
        QLabel *label = message(QStringLiteral("framePhotos"));
        return label && label->isVisible() ? label->text() : QString();
    };
    const QString newerSaid = said();
    QCOMPARE(newerSaid.isEmpty(), newerTaken);
    // The older read is still under way: 50 megapixels against 32 pixels.
    QVERIFY(game->pictureReads.pending(keys));

    QTRY_VERIFY_WITH_TIMEOUT(!game->pictureReads.pending(keys), 60000);
    QCoreApplication::processEvents();
    QCOMPARE(game->pictures.keys.path == older, olderTaken);
    QCOMPARE(said(), newerSaid);
}

void TestMediaMessages::clearTakesItsRowsMessage_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("open");  // the row whose file is refused
    QTest::addColumn<QString>("clear"); // the Clear clicked then
    QTest::addColumn<QString>("panel"); // where the message stands
    QTest::addColumn<bool>("gone");     // whether the Clear takes the message away
    const QString photos = QStringLiteral("menuPhotos");
    const QString keyEffects = QStringLiteral("menuBrillornKeyboard");
    const QString keyEffectsPanel = QStringLiteral("frameBrillornKeyboard");
    const char *const keyRows[][2] = {{"openImageKeys", "clearKeysImage"},
                                      {"openImageKeypress", "clearKeypressImage"},
                                      {"openImageHighlight", "clearHighlightImage"},
                                      {"openImageMouseover", "clearMouseoverImage"}};
    for (const auto &row : keyRows)
        QTest::newRow(row[1]) << photos << row[0] << row[1] << "framePhotos" << true;
    QTest::newRow("clearMainImage") << photos << "openImageMain"
                                    << "clearMainImage"
                                    << "framePhotosMain" << true;
    QTest::newRow("clearBrillornKeyboardImage") << keyEffects << "openImageFinished"
                                                << "clearBrillornKeyboardImage" << keyEffectsPanel << true;
    // The rows of a panel share its message: another row's Clear leaves
    // what it says alone.
    QTest::newRow("another key row's Clear") << photos << "openImageHighlight"
                                             << "clearKeysImage"
                                             << "framePhotos" << false;
    QTest::newRow("the end-of-key Clear after the effect sound")
        << keyEffects << "openAudioPulse"
        << "clearBrillornKeyboardImage" << keyEffectsPanel << false;
}

// A refused file leaves what the row had; its Clear then leaves nothing
// chosen on the row, and the message about the refused file goes with it.
void TestMediaMessages::clearTakesItsRowsMessage()
{
    QFETCH(QString, menu);
    QFETCH(QString, open);
    QFETCH(QString, clear);
    QFETCH(QString, panel);
    QFETCH(bool, gone);
    QString file;
    QString said;
    if (open == QLatin1String("openAudioPulse")) {
        file = dir.filePath(QStringLiteral("float.wav"));
        QFile::remove(file);
        QVERIFY(QFile::copy(QFINDTESTDATA("data/media/float-32bit.wav"), file));
        said = QStringLiteral("float.wav: Cannot play 32-bit float.");
    } else {
        const QByteArray animation = gifbytes::gif({40, 40}, gifbytes::frames(3, {0, 0, 40, 40}));
        file = dir.filePath(QStringLiteral("cut.gif"));
        QVERIFY(picturefiles::write(file, animation.left(animation.size() - 60)));
        said = QStringLiteral("cut.gif: The picture is cut short.");
    }
    click(QStringLiteral("options"));
    click(menu);
    files.click(game.get(), open, file);
    QTRY_VERIFY_WITH_TIMEOUT(message(panel) && message(panel)->isVisible(), 20000);
    QCOMPARE(message(panel)->text(), said);

    click(clear);
    QCoreApplication::processEvents();
    QCOMPARE(message(panel)->isVisible(), !gone);
    if (!gone)
        QCOMPARE(message(panel)->text(), said);
}

BRILLORN_TEST_MAIN(TestMediaMessages)
#include "tst_mediamessages.moc"
