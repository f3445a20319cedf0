// A keystroke repaints only strips of the keyboard: the keys whose look
// changed, the gold highlight's old and new places, and where a crosshair
// bar came or went; the key shields are left out of every repaint. What the
// window shows after every keystroke must be what it shows when it is
// painted whole, pixel for pixel, whatever the keys and the wallpaper look
// like and wherever the crosshair's bars lie. The pixels compared are the
// window's own buffer, as the repaints left it (a fresh grab() would paint
// everything again).
#include "filechooser.h"
#include "testsupport.h"
#include "typing.h"
#include "zorimel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace {

// The widgets a clock changes while a game runs: the play-time counter
// (every second), the instructor's message (cleared seconds after a hint)
// and the mascot (rises after twenty seconds). A change of theirs may wait
// for its repaint when the window is painted whole, so their rectangles are
// left out of every picture. So is the key-shape slider, whose ticks take
// the colour of an active window or not depending on when the window was
// last activated (the colour dialogs a look opens take the activation for
// a moment).
const char *const clockedWidgets[] = {"lcd", "display2", "piclabel1", "sliderKeyShape"};

// The window's buffer now, without running the event loop.
QImage buffer(QWidget *window)
{
    QImage image = window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
    QPainter painter(&image);
    for (const char *name : clockedWidgets) {
        if (const auto *clocked = window->findChild<QWidget *>(QLatin1String(name)))
            painter.fillRect(QRect(clocked->mapTo(window, QPoint()), clocked->size()), Qt::magenta);
    }
    return image;
}

// Names the first pixel where two pictures differ: a strip left unpainted
// differs by far more than a level, but even a level apart is a fault.
QString firstDifference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes differ");
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("pixel %1,%2: %3 instead of %4")
                    .arg(x)
                    .arg(y)
                    .arg(a.pixel(x, y), 8, 16, QLatin1Char('0'))
                    .arg(b.pixel(x, y), 8, 16, QLatin1Char('0'));
        }
    }
    return QString();
}

// Gives colour role `role` the colour through its dialog, as a user does.
void pickColour(zorimel &window, int role, const QColor &colour)
{
    window.enableColor(role);
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (w->objectName() != QStringLiteral("colorDialog%1").arg(role))
            continue;
        auto *dialog = qobject_cast<QColorDialog *>(w);
        dialog->setCurrentColor(colour);
        dialog->findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    }
}

// The looks the keystrokes are shown in: the keys and the highlight
// see-through (the bars show through them), a picture on the wallpaper, a
// see-through wallpaper, the bars above the keys.
void applyLook(zorimel &window, const QString &look)
{
    if (look == QLatin1String("see-through keys")) {
        pickColour(window, 3, QColor(0, 0, 0, 70));     // key background
        pickColour(window, 6, QColor(0, 0, 255, 90));   // keypress background
        pickColour(window, 16, QColor(255, 215, 0, 120)); // highlight background
    } else if (look == QLatin1String("wallpaper picture")) {
        const QString picture = QFINDTESTDATA("data/media/red-8x4.png");
        filechooser::setChooser([picture](const filechooser::Request &) { return QStringList{picture}; });
        // (on the wallpaper panel, which need not be open)
        window.findChild<QAbstractButton *>(QStringLiteral("openImageMain"))->click();
        filechooser::setChooser(nullptr);
        window.findChild<QAbstractButton *>(QStringLiteral("repeatYes"))->click();
    } else if (look == QLatin1String("see-through wallpaper")) {
        pickColour(window, 13, QColor(0, 128, 0, 90));
    } else if (look == QLatin1String("bars on top")) {
        window.lineHighlightRaise();
    }
}

} // namespace

class TestKeyboardPaint : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The typed character's field has the keyboard focus: a blinking
        // text cursor would be a clock of its own.
        QApplication::setCursorFlashTime(0);
    }

    void keystrokesShowWhatAWholePaintShows_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<bool>("game");
        QTest::addColumn<bool>("gold");
        QTest::addColumn<bool>("crosshair");
        QTest::addColumn<QString>("keys"); // '+' stands for the expected character
        // a b c d e f g h i: the crosshair's row bar changes between the
        // rows of a, b, d and e.
        QTest::newRow("gold and crosshair, correct over three rows") << "" << true << true << true << "+++++++++";
        QTest::newRow("gold and crosshair, wrong and right") << "" << true << true << true << "+A+Zq+";
        QTest::newRow("crosshair, correct") << "" << true << false << true << "++++++";
        QTest::newRow("gold, correct and wrong") << "" << true << true << false << "++B+";
        QTest::newRow("completed character again") << "" << true << true << true << "++a";
        QTest::newRow("no game") << "" << false << false << false << "aAq1!a";
        for (const char *look : {"see-through keys", "wallpaper picture", "see-through wallpaper", "bars on top"})
            QTest::addRow("%s, gold and crosshair, correct and wrong", look) << look << true << true << true << "+++A+++";
    }
    // A strict forward game over all characters (none when `game` is
    // false): at the start and after each key, the window as its repaints
    // left it and as it is painted whole.
    void keystrokesShowWhatAWholePaintShows()
    {
        QFETCH(QString, look);
        QFETCH(bool, game);
        QFETCH(bool, gold);
        QFETCH(bool, crosshair);
        QFETCH(QString, keys);
        zorimel window;
        // (before the window shows: a colour dialog takes the activation)
        applyLook(window, look);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (game)
            typing::startStrictGame(&window, gold, crosshair);
        auto *expected = window.findChild<QLineEdit *>(QStringLiteral("leMatch"));
        auto *entry = window.findChild<QLineEdit *>(QStringLiteral("leUser"));
        for (int step = 0; step <= keys.size(); ++step) {
            if (step > 0) {
                const QChar key = keys.at(step - 1);
                typing::type(&window, key == QLatin1Char('+') ? expected->text().at(0) : key, true);
                // (a judged entry is cleared a moment later)
                if (game)
                    QTRY_VERIFY(entry->text().isEmpty());
            }
            // Every repaint asked for so far done, then nothing else runs
            // until the whole paint.
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
            const QImage asLeft = buffer(&window);
            window.repaint();
            const QString difference = firstDifference(asLeft, buffer(&window));
            QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(difference)));
        }
    }

    // The shields only take the mouse: they draw nothing in any look a
    // game gives them.
    void shieldsDrawNothing()
    {
        zorimel window;
        window.show();
        windowtesting::click(&window, "start");
        windowtesting::click(&window, "goldenHighlight");
        for (QLabel *shield : window.findChildren<QLabel *>(QRegularExpression(QStringLiteral("^shield\\d+$")))) {
            QImage image(shield->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            shield->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
            QImage empty(shield->size(), QImage::Format_ARGB32_Premultiplied);
            empty.fill(Qt::transparent);
            QVERIFY2(image == empty, qPrintable(shield->objectName()));
        }
    }
};

BRILLORN_TEST_MAIN(TestKeyboardPaint)
#include "tst_keyboardpaint.moc"
