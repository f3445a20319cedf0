// Grabs the help window's pictures of the game window: the whole window and
// crops around its controls, each saved at the size the help pages show it.
//
//   screens OUTDIR
//
// Each crop is centred on the widgets it shows (found by object name), so the
// pictures follow the form when it moves things. Where the widgets need more
// room than the picture has, the grab is taken larger and scaled down.
#include <QApplication>
#include <QDir>
#include <QMainWindow>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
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
    int width;
    int height;
    QStringList anchors;   // widgets the picture is centred on
    const char *click;     // a button clicked before the grab, or nullptr
};

const Crop crops[] = {
    {"start1.png", 135, 294, {"rEverything", "shieldEverything", "rNumberLinePlus", "shieldNumberLine"}, nullptr},
    {"start2.png", 214, 116, {"shieldStart", "startGame"}, nullptr},
    {"start3.png", 237, 105, {"soft", "strict", "displaySoft", "startGame_2"}, "soft"},
    {"strick.png", 237, 105, {"soft", "strict", "displaySoft", "startGame_2"}, "strict"},
    {"cantFindIt.png", 137, 114, {"goldenHighlight", "lineHighlight", "lineHighOptions", "startGame_3"}, "soft"},
    {"gamePlay.png", 237, 133, {"gamePlayBg"}, nullptr},
    {"scoreboard.png", 187, 210, {"labelScoreboard"}, nullptr},
    {"currentGame.png", 157, 114, {"currentGame", "typeOfGame"}, nullptr},
    {"animation.png", 110, 104, {"animationOn", "animationOff", "startGame_4"}, nullptr},
    {"options.png", 217, 290, {"labelOptions"}, nullptr},
    {"insR.png", 223, 322, {"labelInstructionsRight", "aKeysMap"}, nullptr},
    {"insLeft.png", 110, 140, {"labelInstructionsLeft", "buttonInstructionsLeft"}, nullptr},
    {"quit.png", 50, 34, {"pbQuit"}, nullptr},
    {"help.png", 118, 45, {"helpButton"}, nullptr},
    {"hideNonVitals.PNG", 76, 46, {"hideNonVitals"}, nullptr},
};

// The visible part of the window (the form reaches far beyond it).
const QRect visibleArea(0, 0, 1211, 695);
const QSize mainScreenSize(767, 467);

QRect anchorRect(QWidget *window, const QStringList &names)
{
    QRect r;
    for (const QString &name : names) {
        auto *w = window->findChild<QWidget *>(name);
        if (!w) {
            std::fprintf(stderr, "no widget %s\n", qPrintable(name));
            continue;
        }
        r |= QRect(w->mapTo(window, QPoint(0, 0)), w->size());
    }
    return r;
}

// The rectangle of the picture's aspect that holds `need`, centred on it and
// kept inside the visible area where it fits.
QRect frameFor(const QRect &need, QSize size)
{
    QSize s = size;
    if (need.width() > s.width() || need.height() > s.height())
        s = size.scaled(need.size() + QSize(8, 8), Qt::KeepAspectRatioByExpanding);
    QRect r(QPoint(0, 0), s);
    r.moveCenter(need.center());
    if (r.width() <= visibleArea.width()) {
        r.moveLeft(qBound(visibleArea.left(), r.left(), visibleArea.right() - r.width() + 1));
    }
    if (r.height() <= visibleArea.height()) {
        r.moveTop(qBound(visibleArea.top(), r.top(), visibleArea.bottom() - r.height() + 1));
    }
    return r;
}

bool save(const QPixmap &pix, QSize size, const QString &path)
{
    QPixmap out = pix.size() == size
        ? pix : pix.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (!out.save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s %dx%d\n", qPrintable(path), out.width(), out.height());
    return true;
}

// One key (A) as a square and, after the key-shape switch, as a circle, side by
// side on the window's ground.
QPixmap keyShapes(QWidget *window, QSize size)
{
    const QRect key = anchorRect(window, {"bg1"}).adjusted(-4, -4, 4, 4);
    const QPixmap square = window->grab(key);
    if (auto *slider = window->findChild<QSlider *>("sliderKeyShape")) {
        slider->setValue(slider->maximum());
        QApplication::processEvents();
    }
    const QPixmap circle = window->grab(key);
    if (auto *slider = window->findChild<QSlider *>("sliderKeyShape"))
        slider->setValue(slider->minimum());
    QPixmap out(size);
    out.fill(square.toImage().pixelColor(1, 1));
    QPainter p(&out);
    const int y = (size.height() - key.height()) / 2;
    p.drawPixmap(size.width() / 4 - key.width() / 2, y, square);
    p.drawPixmap(size.width() * 3 / 4 - key.width() / 2, y, circle);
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

    bool ok = save(window.grab(visibleArea), mainScreenSize, out.filePath("mainScreen.png"));
    for (const Crop &c : crops) {
        if (auto *button = c.click ? window.findChild<QPushButton *>(c.click) : nullptr) {
            button->click();
            QApplication::processEvents();
        }
        const QRect r = frameFor(anchorRect(&window, c.anchors), QSize(c.width, c.height));
        ok = save(window.grab(r), QSize(c.width, c.height), out.filePath(c.file)) && ok;
    }
    ok = save(keyShapes(&window, QSize(180, 70)), QSize(180, 70), out.filePath("keyShape.png")) && ok;
    return ok ? 0 : 1;
}
