// The fading keys look exactly as with the toolkit's own opacity effect, on
// every frame, also when a fading layer changes in the middle of its fade
// (its kept picture must not show the old look).
#include "testsupport.h"
#include "zorimel.h"

#include "labelcache.h"
#include "layerfade.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>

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

    // The keys' area as painted now, with the pictures of the labels'
    // present looks drawn first (the pass that draws them runs when the
    // window has been left alone a moment; here it runs at every frame, so
    // no frame depends on when it falls).
    QImage keyboard() const
    {
        QCoreApplication::processEvents();
        LabelCache::drawEveryLookNow();
        QCoreApplication::processEvents();
        const QRect area = label(QStringLiteral("bg1"))->geometry().united(label(QStringLiteral("bgSpacebar"))->geometry());
        return game->grab(area.adjusted(-60, -60, 60, 60)).toImage();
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
        // The labels watched for their pictures (a step of the start-up work).
        QTRY_VERIFY(label(QStringLiteral("bg1"))->testAttribute(Qt::WA_NoSystemBackground));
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
};

BRILLORN_TEST_MAIN(TestLayerFade)
#include "tst_layerfade.moc"
