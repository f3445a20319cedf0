#pragma once
// Helpers of the tests that play the game window with key explosions: the
// window opened from the menu with a recorder for its sounds, keys typed in
// the strict difficulty, an animation chosen in the key-located effects
// panel, and what a user sees of each key (blown away, whole).

#include "zorimel.h"
#include "windowtesting.h"

#include "charactermodel.h"
#include "openingwindow.h"
#include "soundplayer.h"
#include "steptesting.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <functional>
#include <memory>

namespace keyboardwatch {

class SoundRecorder : public SoundOutput
{
public:
    void play(const QString &file) override { played.append(file); }
    QStringList played;
};

// The seven special keys as their widgets are named (bgTab, labelTab, ...).
inline const QStringList &specialKeys()
{
    static const QStringList keys = {"BackSpace", "Tab", "CapsLock", "Enter", "ShiftLeft", "ShiftRight", "Spacebar"};
    return keys;
}

// The caption of character `index` on its key.
inline QString caption(int index)
{
    return QStringLiteral("r%1_2").arg(index + 1);
}

class Game : public windowtesting::GameWindowFixture<zorimel>
{
public:
    SoundRecorder sound;

    // A new game window with the recorder for its sounds, shown from the
    // menu's "Start".
    void open()
    {
        game = std::make_unique<zorimel>();
        game->setSoundOutput(&sound);
        sound.played.clear();
        windowtesting::openFromMenu(game.get());
    }

    bool shown(const QString &name) const { return widget<QWidget>(name)->isVisible(); }
    QString expected() const { return widget<QLineEdit>(QStringLiteral("leMatch"))->text(); }
    QMovie *pulseMovie(int key) const { return widget<QLabel>(QStringLiteral("pulsate%1").arg(key))->movie(); }

    // Types characters; in the strict difficulty each one is an entry.
    void type(const QString &keys)
    {
        for (const QChar c : keys) {
            const bool shifted = c.isUpper() || QStringLiteral("~!@#$%^&*()_+{}|:\"<>?").contains(c);
            const Qt::Key key = Qt::Key(c.isLetter() ? c.toUpper().unicode() : c.unicode());
            QTest::keyClick(game.get(), key, shifted ? Qt::ShiftModifier : Qt::NoModifier);
        }
    }

    // An animation chosen in the panel; the options frame closes, and the
    // key movies take the file.
    void chooseAnimation(const QString &radio)
    {
        click(radio);
        game->loadBrillornKeyboardGame();
    }

    // A strict game of the order button's set and direction.
    void startGame(const QString &orderButton)
    {
        click(QStringLiteral("strict"));
        click(orderButton);
        click(QStringLiteral("start"));
    }

    // Key k (1-47) is blown away: face, hover cover and both captions gone.
    bool keyAway(int k) const
    {
        return !shown(QStringLiteral("bg%1").arg(k)) && !shown(QStringLiteral("shield%1").arg(k))
               && !shown(caption(charmodel::unshiftedIndexOfKey(k)))
               && !shown(caption(charmodel::shiftedIndexOfKey(k)));
    }

    // What keeps the keyboard from being whole, empty when nothing does:
    // every layer of the 54 keys shown, every picture overlay at home (where
    // the form puts the key's face), every pulse label down, both home-row
    // marks shown.
    QStringList brokenKeys() const
    {
        QStringList broken;
        for (int k = 1; k <= 47; ++k) {
            for (const QString &layer : {QStringLiteral("bg%1").arg(k), QStringLiteral("shield%1").arg(k),
                                         caption(charmodel::unshiftedIndexOfKey(k)),
                                         caption(charmodel::shiftedIndexOfKey(k))}) {
                if (!shown(layer))
                    broken << layer;
            }
            if (widget(QStringLiteral("img%1").arg(k))->pos() != widget(QStringLiteral("bg%1").arg(k))->pos())
                broken << QStringLiteral("img%1").arg(k);
        }
        for (const QString &key : specialKeys()) {
            for (const QString &layer : {QStringLiteral("bg") + key, QStringLiteral("label") + key}) {
                if (!shown(layer))
                    broken << layer;
            }
        }
        for (int k = 1; k <= 54; ++k) {
            if (shown(QStringLiteral("pulsate%1").arg(k)))
                broken << QStringLiteral("pulsate%1").arg(k);
        }
        for (const char *mark : {"underScoreLeft", "underScoreRight"}) {
            if (!shown(QLatin1String(mark)))
                broken << QLatin1String(mark);
        }
        return broken;
    }

    bool anyPulseShown() const
    {
        for (int k = 1; k <= 54; ++k) {
            if (shown(QStringLiteral("pulsate%1").arg(k)))
                return true;
        }
        return false;
    }

    // False, naming the broken layers, when the keyboard is not whole at any
    // look until every step due in the next `ms` milliseconds has run:
    // nothing left over acts on it.
    bool staysWhole(int ms, QString *broken) const
    {
        bool due = false;
        steptesting::Probes end;
        end.at(ms, [&due] { due = true; });
        const bool looked = QTest::qWaitFor([&] {
            *broken = brokenKeys().join(QLatin1Char(' '));
            return !broken->isEmpty() || due;
        }, ms + steptesting::lateByMs);
        return looked && broken->isEmpty();
    }
};

// The pulse labels of the 54 keys shown since the log began, in order. A
// wave's steps can run late, several in one go, on a loaded machine; what
// `onShow` looks at as a pulse label shows is what the step that showed it
// left, whenever it ran.
class PulseLog : public QObject
{
public:
    explicit PulseLog(const Game &game)
    {
        for (int k = 1; k <= 54; ++k)
            game.widget(QStringLiteral("pulsate%1").arg(k))->installEventFilter(this);
    }
    QStringList shown;
    std::function<void(const QString &)> onShow;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            shown << watched->objectName();
            if (onShow)
                onShow(watched->objectName());
        }
        return false;
    }
};

} // namespace keyboardwatch
