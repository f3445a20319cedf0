// The fading keys look exactly as with the toolkit's own opacity effect, on
// every frame, also when a fading layer changes in the middle of its fade
// (the picture the fade keeps of it must not show the old look); and keys
// faded out and back in with their box shadows look as before the fade.
#include "steptesting.h"
#include "testsupport.h"
#include "zorimel.h"

#include "layerfade.h"

#include <QAbstractButton>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QPropertyAnimation>
#include <QLabel>
#include <QScreen>
#include <QWindow>

#include <functional>
#include <memory>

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

    // The keyboard with every layer at `opacity`, through our effect or the toolkit's.
    QImage faded(qreal opacity, bool ours)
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
        return keyboard();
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
        QTest::addColumn<QString>("change");
        QTest::newRow("unchanged") << QString();
        QTest::newRow("face restyled") << "face";
        QTest::newRow("caption rewritten") << "caption";
        QTest::newRow("picture given") << "picture";
        QTest::newRow("window restyled") << "window";
    }

    void looksAsTheToolkitsOpacity()
    {
        QFETCH(QString, change);
        const std::function<void()> changes[] = {
            [] {},
            [this] { label(QStringLiteral("bg17"))->setStyleSheet(QStringLiteral("background-color: rgb(200, 30, 30); border-radius: 8px;")); },
            [this] { label(QStringLiteral("r17_2"))->setText(QStringLiteral("Z")); },
            [this] {
                QPixmap square(20, 20);
                square.fill(Qt::green);
                label(QStringLiteral("img17"))->setPixmap(square);
            },
            [this] { game->centralWidget()->setStyleSheet(game->centralWidget()->styleSheet() + QStringLiteral("\nQLabel#bg18 { background-color: blue; }")); },
        };
        const int which = change.isEmpty() ? 0 : change == "face" ? 1 : change == "caption" ? 2 : change == "picture" ? 3 : 4;

        // Frames of one fade, with the change in the middle of it.
        const auto fade = [&](bool byUs) {
            QList<QImage> frames;
            for (qreal opacity : {0.8, 0.5})
                frames << faded(opacity, byUs);
            changes[which]();
            for (qreal opacity : {0.5, 0.3})
                frames << faded(opacity, byUs);
            return frames;
        };
        const QList<QImage> ours = fade(true);
        // The same frames through the toolkit's effect, on a fresh window.
        cleanup();
        init();
        const QList<QImage> theirs = fade(false);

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
