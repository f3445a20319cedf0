// The fading keys look exactly as with the toolkit's own opacity effect, on
// every frame, also when a fading layer changes in the middle of its fade
// (the picture the fade keeps of it must not show the old look); and keys
// faded out and back in with their box shadows look as before the fade.
#include "steptesting.h"
#include "testsupport.h"
#include "zorimel.h"

#include "gifbytes.h"
#include "layerfade.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QLabel>
#include <QMovie>
#include <QScreen>
#include <QWindow>

#include <functional>
#include <memory>
#include <vector>

class TestLayerFade : public QObject
{
    Q_OBJECT

    std::unique_ptr<zorimel> game;

    QLabel *label(const QString &name) const
    {
        auto *l = game->findChild<QLabel *>(name);
        if (!l)
            qFatal("no label %s", qPrintable(name));
        return l;
    }

    // The keys and what lies around them, in the window's coordinates.
    QRect keyboardArea() const
    {
        const auto place = [this](const char *name) {
            const QLabel *l = label(QLatin1String(name));
            return QRect(l->mapTo(game.get(), QPoint()), l->size());
        };
        return place("bg1").united(place("bgSpacebar")).adjusted(-60, -60, 60, 60);
    }

    // The keys' area painted anew now.
    QImage keyboard() const
    {
        QCoreApplication::processEvents();
        return game->grab(keyboardArea()).toImage();
    }

    // The keys' area in the window's buffer, as its repaints left it.
    QImage keyboardAsLeft() const
    {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        const QImage window = game->windowHandle()->screen()->grabWindow(game->winId()).toImage();
        return window.copy(keyboardArea());
    }

    QList<QLabel *> layers() const
    {
        QList<QLabel *> out;
        for (const char *name : {"bg17", "r17_2", "r43_2", "img17", "bgSpacebar", "labelSpacebar", "bg18", "r18_2"})
            out << label(QLatin1String(name));
        return out;
    }

    // Every layer at `opacity`, through our effect or the toolkit's.
    void fadeTo(qreal opacity, bool ours)
    {
        for (QLabel *layer : layers()) {
            if (ours) {
                auto *effect = qobject_cast<LayerFade *>(layer->graphicsEffect());
                if (!effect) {
                    effect = new LayerFade(layer, game.get());
                    layer->setGraphicsEffect(effect);
                }
                effect->setFade(opacity);
            } else {
                auto *effect = new QGraphicsOpacityEffect(game.get());
                effect->setOpacity(opacity);
                layer->setGraphicsEffect(effect);
            }
        }
    }

    // The keyboard with every layer at `opacity`, painted anew.
    QImage faded(qreal opacity, bool ours)
    {
        fadeTo(opacity, ours);
        return keyboard();
    }

    // A movie of two frames that differ, on `shown` at its first frame; it
    // moves on only when told to.
    static void playMovieOn(QLabel *shown)
    {
        auto *movie = new QMovie(shown);
        auto *bytes = new QBuffer(movie);
        bytes->setData(gifbytes::gif({24, 24}, {{QRect(0, 0, 24, 24)}, {QRect(1, 0, 23, 24)}}));
        movie->setDevice(bytes);
        movie->jumpToFrame(0);
        shown->setMovie(movie);
    }

    // What a row does to the keys before their fade, and in its middle.
    struct Change
    {
        const char *name;
        std::function<void(const TestLayerFade &)> before;
        std::function<void(const TestLayerFade &)> during;
    };
    static const std::vector<Change> &changes()
    {
        static const std::vector<Change> table{
            {"unchanged", {}, [](const TestLayerFade &) {}},
            {"face restyled", {},
             [](const TestLayerFade &t) {
                 t.label(QStringLiteral("bg17"))
                     ->setStyleSheet(QStringLiteral("background-color: rgb(200, 30, 30); border-radius: 8px;"));
             }},
            {"face resized", {},
             [](const TestLayerFade &t) {
                 QLabel *face = t.label(QStringLiteral("bg17"));
                 face->resize(face->size() - QSize(9, 5));
             }},
            {"caption rewritten", {},
             [](const TestLayerFade &t) { t.label(QStringLiteral("r17_2"))->setText(QStringLiteral("Z")); }},
            {"picture given", {},
             [](const TestLayerFade &t) {
                 QPixmap square(20, 20);
                 square.fill(Qt::green);
                 t.label(QStringLiteral("img17"))->setPixmap(square);
             }},
            {"movie's next frame", [](const TestLayerFade &t) { playMovieOn(t.label(QStringLiteral("img17"))); },
             [](const TestLayerFade &t) { t.label(QStringLiteral("img17"))->movie()->jumpToNextFrame(); }},
            {"window restyled", {},
             [](const TestLayerFade &t) {
                 QWidget *central = t.game->centralWidget();
                 central->setStyleSheet(central->styleSheet()
                                        + QStringLiteral("\nQLabel#bg18 { border: 4px solid blue; }"));
             }},
        };
        return table;
    }

private slots:
    void init()
    {
        game = std::make_unique<zorimel>();
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
        // (The start-up work polishes the window once the menu is shown.)
        QTRY_VERIFY_WITH_TIMEOUT(game->startUpWorkDone(), 20000);
    }

    void cleanup() { game.reset(); }

    void looksAsTheToolkitsOpacity_data()
    {
        QTest::addColumn<int>("row");
        for (std::size_t i = 0; i < changes().size(); ++i)
            QTest::newRow(changes()[i].name) << int(i);
    }

    // The frames of a fade as its repaints leave them (each layer drawn
    // from the picture its effect keeps while the layer stays the same),
    // with a change in the middle; then the keys painted anew.
    void looksAsTheToolkitsOpacity()
    {
        QFETCH(int, row);
        const Change &change = changes()[std::size_t(row)];
        const auto fade = [&](bool byUs) {
            if (change.before)
                change.before(*this);
            QList<QImage> frames;
            for (qreal opacity : {0.8, 0.5}) {
                fadeTo(opacity, byUs);
                frames << keyboardAsLeft();
            }
            change.during(*this);
            for (qreal opacity : {0.5, 0.3}) {
                fadeTo(opacity, byUs);
                frames << keyboardAsLeft();
            }
            return frames << keyboard();
        };
        const QList<QImage> ours = fade(true);
        // The same frames through the toolkit's effect, on a fresh window.
        cleanup();
        init();
        const QList<QImage> theirs = fade(false);

        // (The change shows, in the frames at the same opacity either side of it.)
        QCOMPARE(theirs.at(1) != theirs.at(2), row != 0);

        for (int i = 0; i < ours.size(); ++i)
            QVERIFY2(ours.at(i) == theirs.at(i), qPrintable(QStringLiteral("frame %1 differs").arg(i)));
    }

    void updatesAsTheyWere_data()
    {
        QTest::addColumn<bool>("windowUpdates");
        QTest::newRow("window updating") << true;
        QTest::newRow("window not updating") << false;
    }

    // The layers rendered into their pictures leave the window's updates,
    // and every widget's, as they were: on, or the window's own off.
    void updatesAsTheyWere()
    {
        QFETCH(bool, windowUpdates);
        game->setAttribute(Qt::WA_UpdatesDisabled, !windowUpdates);
        QList<QWidget *> widgets = game->findChildren<QWidget *>();
        widgets << game.get();
        QList<bool> before;
        for (QWidget *w : qAsConst(widgets))
            before << w->updatesEnabled();
        const QImage still = keyboard();

        QVERIFY(faded(0.5, true) != still);
        for (int i = 0; i < widgets.size(); ++i)
            QVERIFY2(widgets.at(i)->updatesEnabled() == before.at(i), qPrintable(widgets.at(i)->objectName()));
    }

    // Keys of every kind (a letter, the home-row key with its mark, a
    // number, a punctuation key, special keys) faded out and back in with
    // "Show Box Shadow" on: once their box shadows are back, the keyboard
    // shows what it showed before the fade, as the fade's repaints left it
    // and painted anew.
    void boxShadowsBackAfterFade()
    {
        for (const char *setting : {"shadowKeys", "shadowKeys_2"})
            game->findChild<QAbstractButton *>(QLatin1String(setting))->click();
        game->findChild<QAbstractButton *>(QStringLiteral("shadow3dOn"))->setChecked(true);
        game->repaint();
        const QImage before = keyboardAsLeft(), beforeWhole = keyboard();

        const QList<int> keys{1, 6, 28, 44, 48, 53, 54};
        for (int key : keys)
            game->fadeOut(key);
        QList<QLabel *> faces;
        for (QLabel *layer : game->findChildren<QLabel *>()) {
            if (qobject_cast<QGraphicsOpacityEffect *>(layer->graphicsEffect())
                && layer->objectName().startsWith(QLatin1String("bg")))
                faces << layer;
        }
        QCOMPARE(faces.size(), keys.size());
        QTRY_VERIFY_WITH_TIMEOUT(game->findChildren<QPropertyAnimation *>().isEmpty(), 30000);
        for (int key : keys)
            game->fadeIn(key);
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(faces.begin(), faces.end(), [](QLabel *face) {
            return qobject_cast<QGraphicsDropShadowEffect *>(face->graphicsEffect());
        }), 30000);
        QVERIFY(steptesting::probeAt(300)); // the last key's shadows
        QVERIFY(game->findChildren<QGraphicsOpacityEffect *>().isEmpty());
        QCOMPARE(keyboardAsLeft(), before);
        QCOMPARE(keyboard(), beforeWhole);
    }
};

BRILLORN_TEST_MAIN(TestLayerFade)
#include "tst_layerfade.moc"
