// Key fades in the game window: single keys fading out and in with their box
// shadows, the fade of each correct entry, the wave at the end of a pass,
// keys coming back after a stopped game or a new one, bounded effect
// objects, and the preview of the key-located effects panel. The fades run
// on real time; each check waits for the steps and the fades that bring what
// it looks at, and no longer.
#include "steptesting.h"
#include "windowtesting.h"
#include "testsupport.h"
#include "zorimel.h"

#include "charactermodel.h"
#include "openingwindow.h"
#include "stepscheduler.h"

#include <QCheckBox>
#include <QGraphicsDropShadowEffect>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QLineEdit>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <memory>

namespace {

const char *const specialNames[] = {"BackSpace", "Tab", "CapsLock", "Enter", "ShiftLeft", "ShiftRight", "Spacebar"};

} // namespace

class TestFades : public QObject, windowtesting::GameWindowFixture<zorimel>
{
    Q_OBJECT

    // The layers a fade acts on: captions, picture and face (and the
    // home-row mark of keys 6 and 10).
    QList<QWidget *> layers(int key) const
    {
        if (key > charmodel::characterKeyCount) {
            const QString name = QLatin1String(specialNames[key - 48]);
            return {widget(QLatin1String("label") + name), widget(QLatin1String("bg") + name),
                    widget(QLatin1String("img") + name)};
        }
        QList<QWidget *> out{widget(QStringLiteral("r%1_2").arg(charmodel::unshiftedIndexOfKey(key) + 1)),
                             widget(QStringLiteral("r%1_2").arg(charmodel::shiftedIndexOfKey(key) + 1)),
                             widget(QStringLiteral("img%1").arg(key)), widget(QStringLiteral("bg%1").arg(key))};
        if (key == 6)
            out << widget(QStringLiteral("underScoreLeft"));
        if (key == 10)
            out << widget(QStringLiteral("underScoreRight"));
        return out;
    }
    QLabel *shield(int key) const
    {
        return key <= charmodel::characterKeyCount ? widget<QLabel>(QStringLiteral("shield%1").arg(key)) : nullptr;
    }
    static qreal opacity(QWidget *w)
    {
        auto *effect = qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect());
        return effect ? effect->opacity() : 1.0;
    }
    bool faded(int key) const
    {
        const QList<QWidget *> all = layers(key);
        const bool gone = std::all_of(all.begin(), all.end(), [](QWidget *w) { return qFuzzyIsNull(opacity(w)); });
        return gone && (!shield(key) || !shield(key)->isVisible());
    }
    bool whole(int key) const
    {
        const QList<QWidget *> all = layers(key);
        const bool shown = std::all_of(all.begin(), all.end(), [](QWidget *w) { return opacity(w) > 0.999; });
        return shown && (!shield(key) || shield(key)->isVisible());
    }
    QList<int> notWhole() const
    {
        QList<int> keys;
        for (int key = 1; key <= charmodel::keyCount; ++key) {
            if (!whole(key))
                keys << key;
        }
        return keys;
    }
    void type(QChar c)
    {
        const bool shifted = c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
        QTest::keyClick(game.get(), Qt::Key(c.isLetter() ? c.toUpper().unicode() : c.unicode()),
                        shifted ? Qt::ShiftModifier : Qt::NoModifier);
    }
    QString expected() const { return widget<QLineEdit>(QStringLiteral("leMatch"))->text(); }
    // A strict game of the given order button, with the chosen effect.
    void startGame(const char *orderButton, const char *effect)
    {
        click(QLatin1String(orderButton));
        click(QLatin1String(effect));
        click(QStringLiteral("strict"));
        click(QStringLiteral("start"));
    }
    // The shadows a user sees on every key: face and captions, each with
    // its colour and offset, or "none".
    QStringList visibleShadows() const
    {
        QStringList out;
        for (int key = 1; key <= charmodel::keyCount; ++key) {
            const QList<QWidget *> all = layers(key);
            const QList<QWidget *> shadowed =
                key > charmodel::characterKeyCount ? QList<QWidget *>{all.at(0), all.at(1)}
                                                   : QList<QWidget *>{all.at(0), all.at(1), all.at(3)};
            for (QWidget *w : shadowed) {
                auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(w->graphicsEffect());
                const bool shown = shadow && shadow->isEnabled() && shadow->color().alpha() > 0;
                out << w->objectName() + QLatin1String(": ")
                           + (shown ? QStringLiteral("%1 at %2,%3")
                                          .arg(shadow->color().name())
                                          .arg(shadow->offset().x())
                                          .arg(shadow->offset().y())
                                    : QStringLiteral("none"));
            }
        }
        return out;
    }
    int effectObjects() const
    {
        return game->findChildren<QGraphicsEffect *>().size() + game->findChildren<QPropertyAnimation *>().size();
    }
    // Waits until `holds()`, for no longer than the window takes over the
    // steps due in the next `ms` milliseconds and the fades they start.
    bool settlesBy(int ms, const std::function<bool()> &holds) const
    {
        return steptesting::settlesBy(ms, holds, game.get());
    }

private slots:
    void init()
    {
        game = std::make_unique<zorimel>();
        game->menuWindow()->hide();
        game->show();
        QVERIFY(QTest::qWaitForWindowExposed(game.get()));
    }
    void cleanup()
    {
        StepScheduler::useTestClock(false);
        close();
    }

    // A letter, the home-row key with its mark, a number-row key, a
    // punctuation key and every special key: out to invisible, back in to
    // opaque, with box shadows only while "Show Box Shadow" is checked.
    void fadeOutAndInOfEveryKind()
    {
        const QList<int> keys{1, 6, 28, 44, 48, 49, 50, 51, 52, 53, 54};
        auto *boxShadow = widget<QCheckBox>(QStringLiteral("shadow3dOn"));
        for (int key : keys)
            game->fadeOut(key);
        QVERIFY(settlesBy(0, [&] { return std::all_of(keys.begin(), keys.end(), [&](int k) { return faded(k); }); }));

        boxShadow->setChecked(false);
        for (int key : keys)
            game->fadeIn(key);
        for (int key : keys)
            QVERIFY2(!whole(key), qPrintable(QString::number(key))); // starts from invisible
        settlesBy(0, [this] { return notWhole().isEmpty(); });
        QCOMPARE(notWhole(), QList<int>{});
        // A finished fade-in takes its effect off right after.
        const auto anyLayerEffect = [&] {
            return std::any_of(keys.begin(), keys.end(), [this](int key) {
                const QList<QWidget *> all = layers(key);
                return std::any_of(all.begin(), all.end(), [](QWidget *layer) { return layer->graphicsEffect(); });
            });
        };
        settlesBy(0, [&] { return !anyLayerEffect(); });
        for (int key : keys) {
            for (QWidget *layer : layers(key))
                QVERIFY2(!layer->graphicsEffect(), qPrintable(layer->objectName()));
        }

        // With the box: the captions and the face get drop shadows after the
        // fade, "Even" coloured, the others transparent.
        boxShadow->setChecked(true);
        widget<QCheckBox>(QStringLiteral("shadowKeys_2"))->setChecked(true);
        for (int key : keys) {
            game->fadeOut(key);
            game->fadeIn(key);
        }
        // Key 44 gets its shadows last, 1100 ms after its fade-in (the
        // special keys' come 100 ms earlier).
        settlesBy(1100, [this] {
            return qobject_cast<QGraphicsDropShadowEffect *>(widget(QStringLiteral("bg44"))->graphicsEffect())
                   && notWhole().isEmpty();
        });
        for (int key : keys) {
            const QList<QWidget *> all = layers(key);
            const int shadowed = key > 47 ? 2 : 3; // captions (one on a special key) and the face
            for (int i = 0; i < shadowed; ++i) {
                const int layer = key > 47 ? (i == 0 ? 0 : 1) : (i == 2 ? 3 : i);
                QVERIFY2(qobject_cast<QGraphicsDropShadowEffect *>(all.at(layer)->graphicsEffect()),
                         qPrintable(all.at(layer)->objectName()));
            }
            QVERIFY(whole(key));
        }
        const auto faceColour = [this](const QString &face) {
            return qobject_cast<QGraphicsDropShadowEffect *>(widget(face)->graphicsEffect())->color();
        };
        QCOMPARE(faceColour(QStringLiteral("bg44")), QColor(Qt::transparent)); // Odd group
        QCOMPARE(faceColour(QStringLiteral("bgTab")), QColor(QStringLiteral("#484848")));
        QCOMPARE(faceColour(QStringLiteral("bgBackSpace")), QColor(Qt::transparent));
    }

    // "Fade Out/In": the typed key fades all the way out and comes back
    // whole after 1100 ms; "Fade Out" leaves the random order alone.
    void correctEntryFades()
    {
        // The steps wait on the test's clock, so that the key's 1000 ms fade
        // ends before its return at 1100 ms, however late the machine gets
        // to either.
        StepScheduler::useTestClock(true);
        startGame("pbForwardVarious", "fadeOutIn");
        type(QLatin1Char('a'));
        QVERIFY(!shield(1)->isVisible());
        QVERIFY(settlesBy(0, [this] { return faded(1); }));
        StepScheduler::advanceTestClock(1099);
        QVERIFY(faded(1));
        StepScheduler::advanceTestClock(1);
        QVERIFY(shield(1)->isVisible());
        QVERIFY(settlesBy(0, [this] { return whole(1); }));
        StepScheduler::useTestClock(false);

        click(QStringLiteral("stop"));
        startGame("pbRandomVarious", "fadeOut");
        const int key = charmodel::keyNumber(charmodel::indexOf(expected().at(0)));
        type(expected().at(0));
        QVERIFY(steptesting::probeAt(200));
        QVERIFY(whole(key));
    }

    // "Fade Out" over the lowercase letters: the keys stay away until z
    // brings the letters back in one wave.
    void passEndBringsLettersBack()
    {
        startGame("pbForwardVarious", "fadeOut");
        for (char c = 'a'; c <= 'y'; ++c)
            type(QLatin1Char(c));
        QVERIFY(settlesBy(0, [this] { return faded(1) && faded(25); }));
        type(QLatin1Char('z'));
        bool mAway = false;
        QVERIFY(steptesting::probeAt(300, [&] { mAway = faded(13); })); // m comes back at 1500 ms
        QVERIFY(mAway);
        settlesBy(1850, [this] { return notWhole().isEmpty(); }); // the wave's last key at 1850 ms
        QCOMPARE(notWhole(), QList<int>{});
    }

    // Stop before the end: the completed keys come back.
    void stopBringsKeysBack()
    {
        startGame("pbForwardVarious", "fadeOut");
        for (char c = 'a'; c <= 'm'; ++c)
            type(QLatin1Char(c));
        QVERIFY(settlesBy(0, [this] { return faded(13); }));
        click(QStringLiteral("stop"));
        settlesBy(1850, [this] { return notWhole().isEmpty(); }); // the last letter's return
        QCOMPARE(notWhole(), QList<int>{});
    }

    // A new game in the middle of a closing wave: every key whole at once,
    // and nothing of the old wave acts on the new game.
    void newGameMidWaveLeavesKeyboardWhole()
    {
        startGame("pbForwardVarious", "fadeOutIn");
        for (char c = 'a'; c <= 'z'; ++c)
            type(QLatin1Char(c));
        QList<int> midWave;
        QVERIFY(steptesting::probeAt(3000, [&] { midWave = notWhole(); })); // the closing wave fades out from 2500 ms
        QVERIFY(!midWave.isEmpty());
        click(QStringLiteral("start"));
        QCOMPARE(notWhole(), QList<int>{});
        QVERIFY(steptesting::probeAt(2500)); // past what was left of the wave
        QCOMPARE(notWhole(), QList<int>{});
    }

    // A new game while keys of a closing wave have faded in but wait for
    // their box shadows: those keys get them at once, as every other key.
    void newGameKeepsShadowsOfKeysJustFadedIn()
    {
        for (const char *setting : {"textShadowZorimel", "textShadowZorimelLow", "shadowKeys", "shadowKeys_2"})
            click(QLatin1String(setting));
        const QStringList before = visibleShadows();
        QVERIFY(!before.filter(QStringLiteral("bg17: #")).isEmpty());
        startGame("pbForwardVarious", "fadeOutIn");
        for (char c = 'a'; c <= 'z'; ++c)
            type(QLatin1Char(c));
        // The closing wave fades q out at 2500 ms and back in from 3500 ms;
        // from 4500 ms, when q has faded in, to 5950 ms the letters that have
        // faded in last wait for their shadows.
        QVERIFY(steptesting::probeAt(4000));
        QWidget *q = widget(QStringLiteral("bg17"));
        QVERIFY(settlesBy(0, [q] { return !qobject_cast<QGraphicsOpacityEffect *>(q->graphicsEffect()); }));
        click(QStringLiteral("start"));
        QCOMPARE(notWhole(), QList<int>{});
        QCOMPARE(visibleShadows(), before);
        QVERIFY(steptesting::probeAt(1500)); // past the time of the dropped shadows
        QCOMPARE(visibleShadows(), before);
    }

    // A stopped random game, whose keys no return wave brings back: the
    // keys that have faded in but wait for their box shadows get them.
    void stopKeepsShadowsOfKeysJustFadedIn()
    {
        for (const char *setting : {"textShadowZorimel", "textShadowZorimelLow", "shadowKeys", "shadowKeys_2"})
            click(QLatin1String(setting));
        const QStringList before = visibleShadows();
        startGame("pbRandomVarious", "fadeOutIn");
        // Twenty entries 60 ms apart, on the window's own timer queue.
        QList<int> typed;
        steptesting::Probes entries;
        for (int i = 0; i < 20; ++i) {
            entries.at(i * 60, [&] {
                typed << charmodel::keyNumber(charmodel::indexOf(expected().at(0)));
                type(expected().at(0));
            });
        }
        QVERIFY(entries.wait());
        // Each key is back 2100 ms after its entry and gets its shadows
        // 100 ms later: stop once the first key typed is back, while those
        // typed just after it wait for theirs.
        QWidget *face = widget(QStringLiteral("bg%1").arg(typed.first()));
        QVERIFY(settlesBy(1100, [face] { return !qobject_cast<QGraphicsOpacityEffect *>(face->graphicsEffect()); }));
        click(QStringLiteral("stop"));
        // The keys still fading come back from 450 ms to 2750 ms and get
        // their shadows 1100 ms after that: both ends are waited for, and
        // they hold past every step the stop scheduled.
        steptesting::settlesAlong({2750, 1100}, [&] { return notWhole().isEmpty() && visibleShadows() == before; },
                                  game.get());
        QVERIFY(steptesting::probeAt(3000));
        QCOMPARE(visibleShadows(), before);
        QCOMPARE(notWhole(), QList<int>{});
    }

    // "Fade Out/In" over all characters with the Odd faces shadowed (their
    // alternate faces turned by the tricks slider): after the closing wave
    // over the whole keyboard every key shows the shadows it had before,
    // Caps Lock, Enter and the space bar in the group the shadow panel
    // gives them.
    void gameEndsWithShadowsAsBefore()
    {
        click(QStringLiteral("shadowKeys"));
        widget<QSlider>(QStringLiteral("sliderTricks"))->setValue(1);
        const QStringList before = visibleShadows();
        for (const char *face : {"bgCapsLock", "bgEnter", "bgSpacebar", "bgBackSpace"})
            QVERIFY(!before.filter(QLatin1String(face) + QLatin1String(": #")).isEmpty());
        startGame("pbForwardAll", "fadeOutIn");
        for (int i = 0; i < 94; ++i)
            type(expected().at(0));
        // The wave over the whole keyboard fades the last keys in at 4300 ms;
        // each gets its shadows 1100 ms after its fade-in ran, which is
        // later on a loaded machine: the wait for them starts once the last
        // fade-in has run.
        QVERIFY(steptesting::probeAt(4300));
        settlesBy(1100, [&] { return visibleShadows() == before && game->findChildren<QPropertyAnimation *>().isEmpty(); });
        QCOMPARE(game->findChildren<QPropertyAnimation *>().size(), 0);
        QCOMPARE(visibleShadows(), before);
        QCOMPARE(notWhole(), QList<int>{});
    }

    void shadowsFollowFadeInWhicheverEndsFirst_data()
    {
        QTest::addColumn<bool>("fadeEndsFirst");
        QTest::newRow("the fade ends first") << true;
        QTest::newRow("the shadows' step comes first") << false;
    }

    // A key's box shadows come back 1100 ms after its fade-in begins (1000
    // ms for a special key), and its fade lasts 1000 ms on the clock; on a
    // loaded machine either may come first. The key ends whole with the
    // shadows it had before, whichever order they came in: the "=" key
    // and Caps Lock, both shadowed.
    void shadowsFollowFadeInWhicheverEndsFirst()
    {
        QFETCH(bool, fadeEndsFirst);
        click(QStringLiteral("shadowKeys"));
        widget<QSlider>(QStringLiteral("sliderTricks"))->setValue(1);
        const QStringList before = visibleShadows();
        QVERIFY(!before.filter(QStringLiteral("bg39: #")).isEmpty());
        QVERIFY(!before.filter(QStringLiteral("bgCapsLock: #")).isEmpty());
        StepScheduler::useTestClock(true);
        const QList<int> keys{39, 50};
        for (int key : keys)
            game->fadeOut(key);
        QVERIFY(settlesBy(0, [&] { return faded(39) && faded(50); }));
        for (int key : keys)
            game->fadeIn(key);
        if (fadeEndsFirst) {
            const auto fading = [this](int key) {
                const QList<QWidget *> all = layers(key);
                return std::any_of(all.begin(), all.end(), [](QWidget *w) {
                    return qobject_cast<QGraphicsOpacityEffect *>(w->graphicsEffect()) != nullptr;
                });
            };
            QVERIFY(settlesBy(0, [&] { return !fading(39) && !fading(50); }));
            QVERIFY(visibleShadows() != before);
        } else {
            QVERIFY(steptesting::animating(game.get()));
        }
        StepScheduler::advanceTestClock(1100);
        settlesBy(0, [&] { return visibleShadows() == before && notWhole().isEmpty(); });
        QCOMPARE(visibleShadows(), before);
        QCOMPARE(notWhole(), QList<int>{});
    }

    // A whole game with every fade leaves no more effects than layers and
    // no animation behind.
    void effectObjectsStayBounded()
    {
        const int before = effectObjects();
        widget<QCheckBox>(QStringLiteral("shadow3dOn"))->setChecked(true);
        startGame("pbForwardVarious", "fadeOutIn");
        for (char c = 'a'; c <= 'z'; ++c)
            type(QLatin1Char(c));
        QVERIFY(steptesting::probeAt(6500)); // past the closing wave and its shadows
        settlesBy(0, [this] { return notWhole().isEmpty() && game->findChildren<QPropertyAnimation *>().isEmpty(); });
        QCOMPARE(notWhole(), QList<int>{});
        QCOMPARE(game->findChildren<QPropertyAnimation *>().size(), 0);
        // At most the three shadows of each letter key remain.
        QVERIFY2(effectObjects() - before <= 26 * 3, qPrintable(QString::number(effectObjects() - before)));
    }

    // The preview fades while it runs, and "Fade Out" excludes nothing but
    // the fade radios themselves.
    void previewFades()
    {
        game->showFrame();
        game->showBrillornKeyboard(); // the panel of the samples starts the preview
        // The first fade-out comes 5 s later, on a coarse timer (at most 5 % late).
        QWidget *sample = widget(QStringLiteral("tnFadeExample"));
        QVERIFY(settlesBy(5500, [sample] { return opacity(sample) < 0.999; }));
        game->stopFade();
        // The sample comes back 1100 ms after its fade-out and drops its effect.
        QVERIFY(settlesBy(1100, [sample] { return !sample->graphicsEffect(); }));
    }
};

BRILLORN_TEST_MAIN(TestFades)
#include "tst_fades.moc"
