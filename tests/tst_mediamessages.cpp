// The messages of refused media files where the user reads them: each
// stands whole beside the row whose button chose the file, or in its
// panel's free corner, and covers no control. The window lays its text out
// at 96 dpi whatever DPI the desktop asks for (appsetup), so this holds at
// 120 dpi as well.
#include "testsupport.h"
#include "zorimel.h"

#include "littleendian.h"
#include "windowtesting.h"

#include <QLabel>
#include <QTemporaryDir>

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

class TestMediaMessages : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

    windowtesting::FileAnswers files;

private slots:
    void init() { open(); }
    void cleanup() { close(); }

    void refusalFitsItsPlace_data();
    void refusalFitsItsPlace();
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
    QTemporaryDir dir;
    const QString path = dir.filePath(file);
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

BRILLORN_TEST_MAIN(TestMediaMessages)
#include "tst_mediamessages.moc"
