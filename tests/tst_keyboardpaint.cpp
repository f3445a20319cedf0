// A repaint leaves out the key shields, and the labels draw the pictures
// kept of their looks (labelcache.h). What the window shows after every
// keystroke must be what it shows when everything is painted anew, pixel
// for pixel, whatever the keys and the wallpaper look like and wherever the
// crosshair's bars lie. The pixels compared are the window's own buffer, as
// the repaints left it (a fresh grab() would paint everything again).
#include "labelcache.h"
#include "layerfade.h"
#include "filechooser.h"
#include "testsupport.h"
#include "typing.h"
#include "zorimel.h"

#include <QAbstractButton>
#include <QApplication>
#include <QColorDialog>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScreen>
#include <QWindow>

namespace {

// The widgets a clock changes while a game runs: the play-time counter
// (every second), the instructor's message (cleared seconds after a hint)
// and the mascot (rises after twenty seconds). Two runs reach a step at
// different times, so their rectangles are left out of every picture. So
// is the key-shape slider, whose ticks take the colour of an active window
// or not depending on when the window was last activated (the colour
// dialogs a look opens take the activation for a moment).
const char *const clockedWidgets[] = {"lcd", "display2", "piclabel1", "sliderKeyShape"};

QImage shown(QWidget *window)
{
    QCoreApplication::processEvents();
    QImage image = window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
    QPainter painter(&image);
    for (const char *name : clockedWidgets) {
        if (const auto *clocked = window->findChild<QWidget *>(QLatin1String(name)))
            painter.fillRect(QRect(clocked->mapTo(window, QPoint()), clocked->size()), Qt::magenta);
    }
    return image;
}

// Names the first pixel where two pictures differ. A kept picture is kept
// only where it blends exactly as the toolkit's own drawing (labelcache.h),
// so the two agree to the last level; a stale or missing picture differs by
// far more, but even a level apart is a fault.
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

// The pictures of two runs, step by step.
void compareRuns(const QVector<QImage> &sparing, const QVector<QImage> &full)
{
    QCOMPARE(sparing.size(), full.size());
    for (int i = 0; i < full.size(); ++i) {
        const QString difference = firstDifference(sparing.at(i), full.at(i));
        QVERIFY2(difference.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(i).arg(difference)));
    }
}

void click(zorimel &window, const char *name)
{
    QTest::mouseClick(window.findChild<QAbstractButton *>(QLatin1String(name)), Qt::LeftButton);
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

// A label with a text over a bar that comes and goes, the way a crosshair
// bar crosses the key captions.
struct Crossing
{
    QWidget window;
    QLabel *bar = new QLabel(&window);
    QLabel *label = new QLabel(QStringLiteral("q"), &window);
    LabelCache cache;

    Crossing()
    {
        window.resize(120, 80);
        window.setStyleSheet(QStringLiteral("QWidget { background: white; }"));
        bar->setGeometry(0, 0, 5, 80);
        bar->setStyleSheet(QStringLiteral("background: blue;"));
        label->setGeometry(0, 0, 120, 80);
        label->setStyleSheet(QStringLiteral("background: transparent; color: black; font: 20px;"));
        label->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        cache.watch(label);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window))
            qWarning("the window was not exposed");
    }
    // Moves the bar to x, then hides and shows it.
    void sweep(int x)
    {
        bar->move(x, 0);
        QCoreApplication::processEvents();
        bar->hide();
        QCoreApplication::processEvents();
        bar->show();
    }
};

} // namespace

class TestKeyboardPaint : public QObject
{
    Q_OBJECT

    // What the window shows at the start and after each of `keys` ('+' stands for the
    // expected character) in a strict forward game over all characters;
    // no game at all when `game` is false.
    static QVector<QImage> shownAfterKeys(bool sparing, const QString &look, bool game, bool gold, bool crosshair,
                                          const QString &keys)
    {
        LabelCache::setEnabled(sparing);
        zorimel window;
        // (before the window shows: a colour dialog takes the activation)
        applyLook(window, look);
        window.show();
        // Both runs active alike (an active window draws some controls in
        // other colours).
        window.activateWindow();
        if (!QTest::qWaitForWindowActive(&window))
            qWarning("the window did not become active");
        if (game) {
            click(window, "strict");
            click(window, "start");
            if (gold)
                click(window, "goldenHighlight");
            if (crosshair)
                click(window, "lineHighlight");
        }
        auto *expected = window.findChild<QLineEdit *>(QStringLiteral("leMatch"));
        auto *entry = window.findChild<QLineEdit *>(QStringLiteral("leUser"));
        QVector<QImage> out{shown(&window)};
        for (const QChar key : keys) {
            typing::type(&window, key == QLatin1Char('+') ? expected->text().at(0) : key, true);
            // A judged entry is cleared a moment later: each step is shown
            // after that, in both runs alike.
            if (game && !QTest::qWaitFor([entry] { return entry->text().isEmpty(); }))
                qWarning("the entry was not cleared");
            out << shown(&window);
        }
        LabelCache::setEnabled(true);
        return out;
    }

private slots:
    // The first game window of a process shows its key-shape slider's ticks
    // in the active colour, later ones do not, whatever is painted how; the
    // windows compared are all later ones.
    void initTestCase()
    {
        // The typed character's field has the keyboard focus: a blinking
        // text cursor would be a clock of its own.
        QApplication::setCursorFlashTime(0);
        zorimel window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void keystrokesShowTheSame_data()
    {
        QTest::addColumn<QString>("look");
        QTest::addColumn<bool>("game");
        QTest::addColumn<bool>("gold");
        QTest::addColumn<bool>("crosshair");
        QTest::addColumn<QString>("keys");
        // a b c d e f g h i: the crosshair's row bar changes between the
        // rows of a, b, d and e.
        QTest::newRow("gold and crosshair, correct over three rows") << "" << true << true << true << "+++++++++";
        QTest::newRow("gold and crosshair, wrong and right") << "" << true << true << true << "+A+Zq+";
        QTest::newRow("crosshair, correct") << "" << true << false << true << "++++++";
        QTest::newRow("gold, correct and wrong") << "" << true << true << false << "++B+";
        QTest::newRow("completed character again") << "" << true << true << true << "++a";
        QTest::newRow("no game") << "" << false << false << false << "aAq1!a";
        for (const char *look : {"see-through keys", "wallpaper picture", "see-through wallpaper", "bars on top"}) {
            QTest::addRow("%s, gold and crosshair, correct and wrong", look)
                << look << true << true << true << "+++A+++";
            QTest::addRow("%s, crosshair, correct", look) << look << true << false << true << "++++";
        }
    }
    void keystrokesShowTheSame()
    {
        QFETCH(QString, look);
        QFETCH(bool, game);
        QFETCH(bool, gold);
        QFETCH(bool, crosshair);
        QFETCH(QString, keys);
        const QVector<QImage> full = shownAfterKeys(false, look, game, gold, crosshair, keys);
        compareRuns(shownAfterKeys(true, look, game, gold, crosshair, keys), full);
    }

    // A label over a bar that comes and goes, its background left out, after
    // its look changed in each way, some of them bringing a background.
    void labelShowsTheSame_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << "";
        QTest::newRow("text") << "text";
        QTest::newRow("alignment") << "alignment";
        QTest::newRow("style sheet") << "sheet";
        QTest::newRow("background") << "background";
        QTest::newRow("filled by the palette") << "autofill";
        QTest::newRow("font") << "font";
        QTest::newRow("size") << "size";
        QTest::newRow("graphics effect") << "effect";
        QTest::newRow("picture") << "picture";
        QTest::newRow("past the window's edge") << "edge";
    }
    void labelShowsTheSame()
    {
        QFETCH(QString, change);
        QVector<QImage> runs[2];
        for (const bool sparing : {false, true}) {
            LabelCache::setEnabled(sparing);
            Crossing c;
            QVector<QImage> &out = runs[sparing];
            for (const int x : {105, 10, 105, 10}) { // the second pass with the background left out
                c.sweep(x);
                out << shown(&c.window);
            }
            if (change == QLatin1String("text"))
                c.label->setText(QStringLiteral("Wq"));
            else if (change == QLatin1String("alignment"))
                c.label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
            else if (change == QLatin1String("sheet"))
                c.label->setStyleSheet(QStringLiteral("background: transparent; color: black; font: 60px;"));
            else if (change == QLatin1String("background"))
                c.label->setStyleSheet(QStringLiteral("background: yellow; color: black; font: 20px;"));
            else if (change == QLatin1String("autofill")) {
                QPalette palette = c.label->palette();
                palette.setColor(c.label->backgroundRole(), Qt::green);
                c.label->setPalette(palette);
                c.label->setStyleSheet(QString());
                c.label->setAutoFillBackground(true);
            } else if (change == QLatin1String("font"))
                c.label->setFont(QFont(c.label->font().family(), 40));
            else if (change == QLatin1String("size"))
                c.label->resize(60, 40);
            else if (change == QLatin1String("effect"))
                c.label->setGraphicsEffect(new QGraphicsOpacityEffect);
            else if (change == QLatin1String("edge"))
                c.label->move(-30, -20);
            else if (change == QLatin1String("picture")) {
                QPixmap picture(30, 30);
                picture.fill(Qt::red);
                c.label->setPixmap(picture);
            }
            for (const int x : {8, 30, 60, 100, 8})
                out << (c.sweep(x), shown(&c.window));
            LabelCache::setEnabled(true);
        }
        compareRuns(runs[1], runs[0]);
    }

    // Where the smoothed edges of two glyphs of a caption share a pixel, Qt
    // blends that pixel twice; a picture of the caption blends it once, a
    // level apart over some grounds. Captions in many shades of ground
    // show the same either way.
    void meetingGlyphsShowTheSame()
    {
        const QStringList captions{QStringLiteral("ffffffff"), QStringLiteral("rvyffAVWrsxy"),
                                   QStringLiteral("LTAVTyWAYv"), QStringLiteral("Letters displayed")};
        constexpr int shades = 64, columns = 8;
        QVector<QImage> runs[2];
        for (const bool sparing : {false, true}) {
            LabelCache::setEnabled(sparing);
            QWidget window;
            LabelCache cache;
            QVector<QLabel *> labels;
            for (int i = 0; i < shades; ++i) {
                auto *ground = new QWidget(&window);
                ground->setGeometry(i % columns * 150, i / columns * 30, 150, 30);
                const int shade = i * 255 / (shades - 1);
                ground->setStyleSheet(QStringLiteral("background: rgb(%1, %2, %3);").arg(shade).arg(255 - shade).arg(shade / 2));
                auto *label = new QLabel(captions.at(i % captions.size()), ground);
                label->setGeometry(2, 2, 146, 26);
                label->setStyleSheet(QStringLiteral("background: transparent; color: black; font: 19px;"));
                cache.watch(label);
                labels << label;
            }
            window.resize(columns * 150, shades / columns * 30);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
            LabelCache::drawEveryLookNow();
            for (QLabel *label : qAsConst(labels))
                label->repaint();
            runs[sparing] << shown(&window);
            LabelCache::setEnabled(true);
        }
        compareRuns(runs[1], runs[0]);
    }

    // Qt works some gradients out along each row from where a repaint
    // begins on it, so a repaint of part of a wide label can differ by a
    // level from the whole label drawn into a picture: a bar moving across
    // a wide label, its places repainted one by one, shows the same with
    // pictures as without.
    void gradientsShowTheSame_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<bool>("kept"); // a picture of the label is used
        const QString stops = QStringLiteral("stop: 0 rgb(10, 40, 200), stop: 1 rgb(250, 30, 90));");
        QTest::newRow("linear, across") << "background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, " + stops << false;
        QTest::newRow("linear, slanting") << "background-color: qlineargradient(x1: .8, y1: .8, x2: 0, y2: 0, " + stops << false;
        QTest::newRow("radial") << "background-color: qradialgradient(cx: .5, cy: .5, radius: .5, fx: .5, fy: .5, " + stops << false;
        QTest::newRow("border across") << "background-color: white; border: 4px solid qlineargradient(x1: 0, y1: 0, x2: 1, y2: 0, " + stops << false;
        QTest::newRow("linear, downwards") << "background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, " + stops << true;
    }
    void gradientsShowTheSame()
    {
        QFETCH(QString, sheet);
        QFETCH(bool, kept);
        QVector<QImage> runs[2];
        for (const bool sparing : {false, true}) {
            LabelCache::setEnabled(sparing);
            QWidget window;
            window.resize(640, 100);
            window.setStyleSheet(QStringLiteral("QWidget { background: white; }"));
            LabelCache cache;
            auto *label = new QLabel(&window);
            label->setGeometry(10, 20, 600, 60);
            label->setStyleSheet(sheet);
            cache.watch(label);
            auto *bar = new QLabel(&window);
            bar->setStyleSheet(QStringLiteral("background: transparent;"));
            bar->setGeometry(0, 0, 7, 100);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            LabelCache::drawEveryLookNow();
            QImage image;
            QPoint offset;
            if (sparing)
                QCOMPARE(LabelCache::pictureOf(label, &image, &offset), kept);
            for (int x = 13; x < 600; x += 37) {
                bar->move(x, 0);
                runs[sparing] << shown(&window);
            }
            LabelCache::setEnabled(true);
        }
        compareRuns(runs[1], runs[0]);
    }

    // A fading label starts from its kept picture: it shows as the toolkit's
    // own rendering of the label at that opacity.
    void fadeShowsTheSame_data()
    {
        QTest::addColumn<qreal>("opacity");
        QTest::newRow("half") << 0.5;
        QTest::newRow("nearly gone") << 0.15;
    }
    void fadeShowsTheSame()
    {
        QFETCH(qreal, opacity);
        QVector<QImage> runs[2];
        for (const bool sparing : {false, true}) {
            LabelCache::setEnabled(sparing);
            Crossing c;
            c.label->setGeometry(7, 5, 100, 70); // (not at the window's corner)
            for (const int x : {105, 10, 105})
                c.sweep(x);
            QImage image;
            QPoint offset;
            if (sparing)
                QTRY_VERIFY(LabelCache::pictureOf(c.label, &image, &offset));
            auto *fade = new LayerFade(c.label, &c.window);
            c.label->setGraphicsEffect(fade);
            fade->setFade(opacity);
            runs[sparing] << shown(&c.window);
            c.sweep(30);
            runs[sparing] << shown(&c.window);
            LabelCache::setEnabled(true);
        }
        compareRuns(runs[1], runs[0]);
    }

    // A label painted again in the same look draws its kept picture; a new
    // text is a new look, drawn anew until it too is painted twice.
    void repaintsDrawKeptPictures()
    {
        Crossing c;
        QImage image;
        QPoint offset;
        for (const int x : {105, 10, 105})
            c.sweep(x);
        QTRY_VERIFY(LabelCache::pictureOf(c.label, &image, &offset));
        QVERIFY(!image.isNull());
        QVERIFY(image.width() < c.label->width()); // the glyph, not the blank around it

        c.label->setText(QStringLiteral("W"));
        QVERIFY(!LabelCache::pictureOf(c.label, &image, &offset));
        for (const int x : {10, 105, 10})
            c.sweep(x);
        QTRY_VERIFY(LabelCache::pictureOf(c.label, &image, &offset));
    }

    // The shields only take the mouse: they draw nothing in any look a
    // game gives them.
    void shieldsDrawNothing()
    {
        zorimel window;
        window.show();
        click(window, "start");
        click(window, "goldenHighlight");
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
