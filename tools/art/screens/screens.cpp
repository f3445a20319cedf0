// Grabs the help window's pictures of the game window: the whole window and
// crops around its controls.
//
//   screens OUTDIR
//
// Each crop holds the widgets it shows (found by object name) whole, with a
// small margin, and no part of any other widget: where a neighbour would be
// cut, the crop stops short of it; a widget that overlaps the ones shown is
// shown whole. A crop may have a second part, grabbed the same way and laid
// at its place in the window beside the first. The pictures that show a game
// in play are grabbed last, after a game is started and a few keys typed.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHash>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <climits>
#include <cstdio>

#include "appsetup.h"

#if __has_include("zorimel.h")
#include "zorimel.h"
using GameWindow = zorimel;
#else
#include "ui_zorimel.h"
// Until the game window's class exists, its form alone stands in for it.
class GameWindow : public QMainWindow
{
public:
    GameWindow() { ui.setupUi(this); }
    Ui::zorimel ui;
};
#endif

namespace {

struct Crop {
    const char *file;
    QStringList anchors;   // the widgets shown whole
    QStringList second;    // a second part, or none
    const char *click;     // a button clicked before the grab, or nullptr
};

const Crop idleCrops[] = {
    {"start1.png", {"rEverything", "shieldEverything", "rNumberLinePlus", "shieldNumberLine"}, {}, nullptr},
    {"start2.png", {"shieldStart", "startGame"}, {}, nullptr},
    {"start3.png", {"soft", "strict", "displaySoft", "startGame_2"}, {}, "soft"},
    {"strick.png", {"soft", "strict", "displaySoft", "startGame_2"}, {}, "strict"},
    {"cantFindIt.png", {"goldenHighlight", "lineHighlight", "lineHighOptions", "startGame_3"}, {}, "soft"},
    {"currentGame.png", {"currentGame", "typeOfGame"}, {}, nullptr},
    {"animation.png", {"animationOn", "animationOff", "startGame_4"}, {}, nullptr},
    {"options.png", {"labelOptions"}, {}, nullptr},
    // The key map and the mouse-over instructions in the right column, and
    // the "Hide" button with its caption below the keyboard's end.
    {"insR.png", {"labelInstructionsRight", "aKeysMap"}, {"label_84", "hideNonVitals"}, nullptr},
    {"insLeft.png", {"labelInstructionsLeft", "buttonInstructionsLeft"}, {}, nullptr},
    {"quit.png", {"pbQuit"}, {}, nullptr},
    {"help.png", {"helpButton"}, {}, nullptr},
    {"hideNonVitals.PNG", {"label_84", "hideNonVitals"}, {}, nullptr},
};

// Grabbed with a game in play.
const Crop playCrops[] = {
    {"gamePlay.png", {"gamePlayBg"}, {}, nullptr},
    {"scoreboard.png", {"labelScoreboard"}, {}, nullptr},
};

// The visible part of the window (the form reaches far beyond it).
const QRect visibleArea(0, 0, 1211, 695);
const QSize mainScreenSize(767, 467);
// Room left around the widgets a crop shows, where no neighbour is cut.
const int cropMargin = 6;

// What a widget paints itself (no children, nothing of what lies under it),
// in window coordinates; empty where it paints nothing.
QRect inkRect(QWidget *window, QWidget *w)
{
    if (w->size().isEmpty())
        return {};
    QImage image(w->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    w->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) == 0)
                continue;
            left = qMin(left, x);
            right = qMax(right, x);
            top = qMin(top, y);
            bottom = qMax(bottom, y);
        }
    }
    if (right < 0)
        return {};
    return QRect(QPoint(left, top), QPoint(right, bottom)).translated(w->mapTo(window, QPoint(0, 0)));
}

// The ink of every widget shown in the visible part of the window.
QHash<QWidget *, QRect> visibleInk(QWidget *window)
{
    QHash<QWidget *, QRect> inks;
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->window() != window || !w->isVisibleTo(window))
            continue;
        const QRect ink = inkRect(window, w) & visibleArea;
        if (!ink.isEmpty())
            inks.insert(w, ink);
    }
    return inks;
}

// The rectangle that shows the named widgets whole with up to `cropMargin` of
// room around them, and of every other widget either all or nothing. A
// widget under all of them (a panel, a frame) is their ground.
QRect cropFor(QWidget *window, const QHash<QWidget *, QRect> &inks, const QStringList &names)
{
    QRect need;
    for (const QString &name : names) {
        auto *w = window->findChild<QWidget *>(name);
        if (!w) {
            std::fprintf(stderr, "no widget %s\n", qPrintable(name));
            continue;
        }
        need |= inks.value(w, QRect(w->mapTo(window, QPoint(0, 0)), w->size()));
    }
    QRect crop = need.adjusted(-cropMargin, -cropMargin, cropMargin, cropMargin) & visibleArea;
    for (bool changed = true; changed;) {
        changed = false;
        for (auto it = inks.cbegin(); it != inks.cend(); ++it) {
            const QRect ink = it.value();
            if (!ink.intersects(crop) || crop.contains(ink) || ink.contains(need))
                continue;
            changed = true;
            if (ink.intersects(need)) {
                // Lies over what is shown: shown whole too.
                need |= ink;
                crop |= ink;
                continue;
            }
            // A neighbour: the crop stops short of it, on the side that
            // keeps the most room.
            const int leftLoss = ink.right() < need.left() ? ink.right() + 1 - crop.left() : INT_MAX;
            const int rightLoss = ink.left() > need.right() ? crop.right() - (ink.left() - 1) : INT_MAX;
            const int topLoss = ink.bottom() < need.top() ? ink.bottom() + 1 - crop.top() : INT_MAX;
            const int bottomLoss = ink.top() > need.bottom() ? crop.bottom() - (ink.top() - 1) : INT_MAX;
            const int least = qMin(qMin(leftLoss, rightLoss), qMin(topLoss, bottomLoss));
            if (least == leftLoss)
                crop.setLeft(ink.right() + 1);
            else if (least == rightLoss)
                crop.setRight(ink.left() - 1);
            else if (least == topLoss)
                crop.setTop(ink.bottom() + 1);
            else
                crop.setBottom(ink.top() - 1);
        }
    }
    return crop;
}

// The picture of a crop: its part, or its two parts at their places in the
// window on the window's ground.
QPixmap grabCrop(QWidget *window, const Crop &c)
{
    const QHash<QWidget *, QRect> inks = visibleInk(window);
    const QRect first = cropFor(window, inks, c.anchors);
    if (c.second.isEmpty())
        return window->grab(first);
    const QRect second = cropFor(window, inks, c.second);
    const QRect whole = first | second;
    QPixmap out(whole.size());
    out.fill(window->grab(first).toImage().pixelColor(0, 0));
    QPainter p(&out);
    for (const QRect &part : {first, second})
        p.drawPixmap(part.topLeft() - whole.topLeft(), window->grab(part));
    return out;
}

bool save(const QPixmap &pix, const QString &path)
{
    if (!pix.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), pix.width(), pix.height());
    return true;
}

void clickButton(QWidget *window, const char *name)
{
    if (auto *button = window->findChild<QPushButton *>(QLatin1String(name))) {
        button->click();
        QApplication::processEvents();
    } else {
        std::fprintf(stderr, "no button %s\n", name);
    }
}

// Lets the window run for `ms` milliseconds: timers, waves and repaints.
void run(int ms)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
}

void typeKey(QWidget *window, QChar c)
{
    const Qt::Key key = c == QLatin1Char(' ') ? Qt::Key_Space : Qt::Key(c.toUpper().unicode());
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
    QApplication::sendEvent(window, &press);
    QApplication::sendEvent(window, &release);
    run(150);
}

// A soft game over the first characters in forward order: two right, one
// wrong, one more right, and the next character typed but not yet entered.
void playAFewKeys(QWidget *window)
{
    clickButton(window, "pbForwardVarious");
    clickButton(window, "start");
    for (QChar c : QStringLiteral("a b x c d"))
        typeKey(window, c);
    // The timer shows some seconds and the entries' clearing waves end.
    run(4500);
}

// Key A as the window shows it, with a margin of ground around it: its own
// layers only. The neighbouring keys' layers that reach into the margin (the
// circles are wider than the squares' spacing) are hidden while it is grabbed;
// the grounds under the whole picture stay.
QPixmap grabKeyAlone(QWidget *window, int margin)
{
    QWidget *face = window->findChild<QWidget *>(QStringLiteral("bg1"));
    const QRect faceRect(face->mapTo(window, QPoint(0, 0)), face->size());
    const QRect area = faceRect.adjusted(-margin, -margin, margin, margin);
    QList<QWidget *> hidden;
    for (QWidget *w : face->parentWidget()->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        if (w->isVisible() && r.intersects(area) && !r.contains(area) && !faceRect.contains(r.center())) {
            w->hide();
            hidden << w;
        }
    }
    const QPixmap shot = window->grab(area);
    for (QWidget *w : hidden)
        w->show();
    return shot;
}

// Key A as a square and, after the key-shape switch, as a circle, side by
// side on the window's ground, each centred in its half of the picture.
QPixmap keyShapes(QWidget *window, QSize size)
{
    constexpr int margin = 4;
    const QPixmap square = grabKeyAlone(window, margin);
    auto *slider = window->findChild<QSlider *>("sliderKeyShape");
    slider->setValue(slider->maximum());
    QApplication::processEvents();
    const QPixmap circle = grabKeyAlone(window, margin);
    slider->setValue(slider->minimum());
    QApplication::processEvents();
    QPixmap out(size);
    out.fill(square.toImage().pixelColor(1, 1));
    QPainter p(&out);
    p.drawPixmap(size.width() / 4 - square.width() / 2, (size.height() - square.height()) / 2, square);
    p.drawPixmap(size.width() * 3 / 4 - circle.width() / 2, (size.height() - circle.height()) / 2, circle);
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    // The program's own set-up of fonts, font DPI and style, so that the
    // pictures show the window as the program shows it.
    appsetup::beforeApplication();
    QApplication app(argc, argv);
    Q_INIT_RESOURCE(resources);
    appsetup::setUpApplication();
    if (argc < 2) {
        std::fprintf(stderr, "usage: screens OUTDIR\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    GameWindow window;
    window.show();
    // let the window lay itself out and start its pictures
    QTimer::singleShot(1500, &app, &QApplication::quit);
    app.exec();

    bool ok = save(window.grab(visibleArea).scaled(mainScreenSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                   out.filePath("mainScreen.png"));
    const auto grabAll = [&](const auto &crops) {
        for (const Crop &c : crops) {
            if (c.click)
                clickButton(&window, c.click);
            ok = save(grabCrop(&window, c), out.filePath(c.file)) && ok;
        }
    };
    grabAll(idleCrops);
    ok = save(keyShapes(&window, QSize(180, 70)), out.filePath("keyShape.png")) && ok;
    playAFewKeys(&window);
    grabAll(playCrops);
    return ok ? 0 : 1;
}
