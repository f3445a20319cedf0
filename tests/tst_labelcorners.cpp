// A label's kept picture (labelcache.h) leaves the smoothed corners of its
// rounded background to Qt, and remembers what Qt drew there over what lay
// under them. The window must show exactly what Qt draws without pictures:
// rounded faces over a gradient ground, a coloured bar passing under their
// corners and back, the ground restyled under them, a face moved.
#include "testsupport.h"

#include "labelcache.h"

#include <QDir>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// The faces, on a ground of a gradient: each with a caption over it, as on
// a key, or with a caption of its own.
struct Face
{
    const char *sheet;
    bool captionOfItsOwn;
};
const Face faceLooks[] = {
    {"border-radius: 10px; background-color: qlineargradient(x1: 0, y1: 0, x2: 0, y2: 1, stop: 0 black, "
     "stop: .5 rgb(115, 115, 115));",
     false},
    {"border-radius: 10px; background-color: rgb(200, 30, 30);", false},
    {"border-radius: 12px; background-color: rgba(0, 0, 255, 120);", false},
    {"border-radius: 10px; border: 2px solid rgb(255, 170, 0); background-color: rgb(30, 30, 200);", false},
    {"border-radius: 8px; background-color: white;", false},
    {"border-radius: 20px; background-color: rgb(0, 85, 255); color: black; font-size: 20px;", true},
};

// (Its own: a sheet without a selector would style the faces too.)
const char *const groundSheet =
    "#ground { background-color: qlineargradient(x1: 0, y1: 0, x2: 1, y2: 1, stop: 0 rgb(250, 240, 200), "
    "stop: 1 rgb(40, 90, 160)); }";

// The window: a ground, a bar under the faces, the faces in a row.
struct Window
{
    QWidget top;
    QWidget *ground;
    QLabel *bar;
    QVector<QLabel *> watched; // the faces and their captions
    LabelCache cache;

    Window()
    {
        top.resize(420, 120);
        ground = new QWidget(&top);
        ground->setObjectName(QStringLiteral("ground"));
        ground->setAttribute(Qt::WA_StyledBackground);
        ground->setStyleSheet(QLatin1String(groundSheet));
        ground->setGeometry(top.rect());
        bar = new QLabel(ground);
        bar->setStyleSheet(QStringLiteral("background-color: rgb(0, 0, 255);"));
        bar->setGeometry(0, 0, 420, 12);
        int x = 10;
        for (const Face &look : faceLooks) {
            auto *face = new QLabel(ground);
            face->setStyleSheet(QLatin1String(look.sheet));
            face->setGeometry(x, 40, 54, 40);
            QLabel *caption = face;
            if (!look.captionOfItsOwn) {
                caption = new QLabel(ground);
                caption->setStyleSheet(QStringLiteral("color: black; font-size: 14px;"));
                caption->setGeometry(face->geometry());
            }
            caption->setText(QStringLiteral("Ag"));
            caption->setAlignment(Qt::AlignCenter);
            for (QLabel *label : {face, caption}) {
                if (!watched.contains(label)) {
                    cache.watch(label);
                    watched << label;
                }
            }
            x += 66;
        }
    }

    QImage shown()
    {
        QCoreApplication::processEvents();
        return top.windowHandle()->screen()->grabWindow(top.winId()).toImage();
    }
};

using Step = std::function<void(Window &)>;

// The bar at `y`, over the faces' top corners, their bottom ones, or none.
Step barAt(int y)
{
    return [y](Window &w) { w.bar->move(0, y); };
}

} // namespace

Q_DECLARE_METATYPE(QVector<Step>)

class TestLabelCorners : public QObject
{
    Q_OBJECT

    // What the window showed after each step, pictures on or off. Every
    // step is shown twice: as its own repaint left the window, and after a
    // repaint of every face over the same ground (which lays down what the
    // first remembered).
    QVector<QImage> play(bool pictures, const QVector<Step> &steps)
    {
        LabelCache::setEnabled(pictures);
        Window window;
        window.top.show();
        if (!QTest::qWaitForWindowExposed(&window.top))
            return {};
        // Every face's picture drawn now, and after every step (the pass
        // otherwise waits for the window to be left alone).
        LabelCache::drawEveryLookNow();
        if (pictures && window.cache.bytesKept() == 0)
            return {}; // no picture kept: nothing compared
        QVector<QImage> images;
        for (const Step &step : steps) {
            step(window);
            LabelCache::drawEveryLookNow();
            images << window.shown();
            for (QLabel *label : qAsConst(window.watched))
                label->update();
            images << window.shown();
        }
        LabelCache::setEnabled(true);
        return images;
    }

private slots:
    void showsWhatQtDraws_data()
    {
        QTest::addColumn<QVector<Step>>("steps");
        QTest::newRow("bar under the corners and back")
            << QVector<Step>{barAt(0), barAt(36), barAt(74), barAt(0), barAt(36), barAt(74), barAt(100)};
        QTest::newRow("bar across part of the corners")
            << QVector<Step>{barAt(30), barAt(45), barAt(30), barAt(45), barAt(72), barAt(72)};
        QTest::newRow("ground restyled under the faces")
            << QVector<Step>{barAt(100),
                             [](Window &w) { w.ground->setStyleSheet(QStringLiteral("#ground { background-color: rgb(0, 120, 0); }")); },
                             [](Window &w) { w.ground->setStyleSheet(QLatin1String(groundSheet)); }, barAt(36)};
        QTest::newRow("faces moved by a pixel and back")
            << QVector<Step>{barAt(36),
                             [](Window &w) {
                                 for (QLabel *label : qAsConst(w.watched))
                                     label->move(label->pos() + QPoint(1, 1));
                             },
                             [](Window &w) {
                                 for (QLabel *label : qAsConst(w.watched))
                                     label->move(label->pos() - QPoint(1, 1));
                             }};
    }

    void showsWhatQtDraws()
    {
        QFETCH(QVector<Step>, steps);
        const QVector<QImage> qts = play(false, steps);
        const QVector<QImage> kept = play(true, steps);
        QCOMPARE(kept.size(), qts.size());
        QVERIFY(!qts.isEmpty());
        for (int i = 0; i < qts.size(); ++i) {
            if (kept.at(i) != qts.at(i)) {
                qts.at(i).save(QDir::temp().filePath(QStringLiteral("labelcorners-qt-%1.png").arg(i)));
                kept.at(i).save(QDir::temp().filePath(QStringLiteral("labelcorners-kept-%1.png").arg(i)));
                QFAIL(qPrintable(QStringLiteral("step %1 of %2 differs (images saved)").arg(i / 2).arg(steps.size())));
            }
        }
    }
};

BRILLORN_TEST_MAIN(TestLabelCorners)
#include "tst_labelcorners.moc"
