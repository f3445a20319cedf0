// The mouse over the game window: the window watches its ABC bar cells, its
// key shields and a few dozen named widgets, and reacts when the mouse enters
// or leaves one. Keys and characters light up in the mouse-over look and go
// back to rest behind the pointer (or, while a paint colour dialog is open,
// get painted: zorimel_hover_paint.cpp); sound labels play their preview;
// unselected settings tabs show a hover frame; the border-width spin boxes
// take the keyboard while the mouse is over them; the display-mode captions
// turn blue.
//
// Which widget does what is a table (hovertable.h), looked up once per event.
// The filter never swallows the mouse's events: every watched widget still
// gets its Enter, Leave and clicks.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"
#include "restyle.h"
#include "soundplayer.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSpinBox>

using hover::Kind;

void zorimel::watchHoverWidgets()
{
    for (int n = 1; n <= charmodel::characterCount; ++n)
        hoverTargets.insert(abcLabels.at(n - 1), HoverTarget{Kind::Cell, n});
    for (const hover::NamedWidget &named : hover::namedWidgets) {
        QWidget *widget = ui->centralWidget->findChild<QWidget *>(QLatin1String(named.name));
        Q_ASSERT_X(widget, "watchHoverWidgets", named.name);
        hoverTargets.insert(widget, HoverTarget{named.kind, named.number});
        // A click into a spin box's text gives it the keyboard for good.
        if (named.kind == Kind::SpinBox) {
            if (auto *edit = widget->findChild<QLineEdit *>())
                hoverTargets.insert(edit, HoverTarget{Kind::SpinBox, named.number});
        }
    }
    for (int k = 1; k <= charmodel::characterKeyCount; ++k)
        hoverTargets.insert(keyShields.at(k - 1), HoverTarget{Kind::Shield, k});
    for (auto it = hoverTargets.constBegin(); it != hoverTargets.constEnd(); ++it)
        it.key()->installEventFilter(this);
}

bool zorimel::paintModeOn() const
{
    return paint.dialog23Open || paint.dialog24Open;
}

bool zorimel::eventFilter(QObject *watched, QEvent *event)
{
    const auto found = hoverTargets.constFind(watched);
    if (found == hoverTargets.constEnd())
        return false;
    const HoverTarget target = *found;
    const QEvent::Type type = event->type();
    const bool entered = type == QEvent::Enter;
    const bool left = type == QEvent::Leave;
    switch (target.kind) {
    case Kind::Passive:
        break;
    case Kind::Sound:
        if (entered)
            playSoundPreview(target.number);
        break;
    case Kind::Tab:
        if (entered || left)
            hoverTab(target.number, entered);
        break;
    case Kind::SpinBox:
        return hoverSpinBox(watched, event);
    case Kind::Chooser:
        if (entered || left) {
            const hover::ChooserCaption &caption = hover::chooserCaptions[target.number];
            QWidget *label = ui->centralWidget->findChild<QWidget *>(QLatin1String(caption.caption));
            restyle(label, QLatin1String(entered ? caption.enterStyle : caption.leaveStyle));
        }
        break;
    case Kind::SpecialKey:
        if (entered && paintModeOn())
            paintSpecialKey(target.number);
        break;
    case Kind::Shield:
        if (paintModeOn()) {
            if (entered)
                paintKeyThroughShield(target.number);
        } else if (entered) {
            lightKey(target.number);
        } else if (left) {
            restoreHoveredKey(target.number);
        }
        break;
    case Kind::Cell:
        if (paintModeOn()) {
            if (entered)
                paintCharacter(target.number);
        } else if (entered) {
            lightCharacter(target.number);
        } else if (left) {
            changeColorBack(target.number);
        }
        break;
    }
    return false;
}

// --- mouse-over lighting

QString zorimel::mouseoverText(int index) const
{
    return charmodel::isShifted(index) ? mouseoverUpperColor + upperFont : mouseoverLowerColor + lowerFont;
}

void zorimel::showLetterNumber(int letterNumber)
{
    if (letterNumber > 0) {
        letterNumberText = QString::number(letterNumber);
        letterOAlphabet();
    } else {
        letterOAlphabetNone();
    }
}

void zorimel::lightKey(int key)
{
    showLetterNumber(hover::letterNumberOfKey(key));
    const QString cellLook = charShapeStyle + areas.mouseover.bgStyle;
    for (int index : {charmodel::unshiftedIndexOfKey(key), charmodel::shiftedIndexOfKey(key)}) {
        const CharacterView view = characterView(index);
        const QString text = mouseoverText(index);
        restyle(view.cellBackground, cellLook);
        restyle(view.cell, text);
        restyle(view.caption, text);
    }
    restyle(keyBackgrounds.at(key - 1), keyShapeStyle + areas.mouseover.bgStyle + areas.mouseover.borderStyle);
    if (key == 6 || key == 10) {
        QLabel *mark = key == 6 ? ui->underScoreLeft : ui->underScoreRight;
        restyle(mark, mouseoverUpperColor + lowerFont);
    }
    showMouseoverPicture(keyImages.at(key - 1));
}

void zorimel::lightCharacter(int n)
{
    const int index = n - 1;
    showLetterNumber(hover::letterNumberOfCharacter(n));
    const CharacterView view = characterView(index);
    const QString text = mouseoverText(index);
    restyle(view.cellBackground, charShapeStyle + areas.mouseover.bgStyle);
    restyle(view.cell, text);
    restyle(view.caption, text);
    restyle(view.face, keyShapeStyle + areas.mouseover.bgStyle + areas.mouseover.borderStyle);
    showMouseoverPicture(view.picture);
}

// Both characters go back through their restore, which also brings back
// the completed, painted and gold looks.
void zorimel::restoreHoveredKey(int key)
{
    const int unshifted = charmodel::unshiftedIndexOfKey(key) + 1;
    const int shifted = charmodel::shiftedIndexOfKey(key) + 1;
    const bool unshiftedFirst = hover::restoresUnshiftedFirst(key);
    changeColorBack(unshiftedFirst ? unshifted : shifted);
    changeColorBack(unshiftedFirst ? shifted : unshifted);
}

// --- sound previews, tabs, spin boxes

void zorimel::playSoundPreview(int preview)
{
    const hover::SoundPreview &sound = hover::soundPreviews[preview];
    switch (sound.source) {
    case hover::SoundSource::File:
        soundOutput->play(QLatin1String(sound.file));
        break;
    case hover::SoundSource::UploadedKey:
        soundOutput->play(sounds.uploadedKey.value(0, sounds.silencePath));
        break;
    case hover::SoundSource::UploadedPulse:
        soundOutput->play(sounds.uploadedPulse.value(0, sounds.silencePath));
        break;
    }
}

// The selected tab keeps its look; the others show a purple frame while the
// mouse is over them.
void zorimel::hoverTab(int tab, bool entered)
{
    if (tabSelected[std::size_t(tab - 1)] != QLatin1String("0"))
        return;
    const bool odd = tab % 2 == 1;
    const QString &look = entered ? (odd ? tabStyle.redHover : tabStyle.blueHover) : (odd ? tabStyle.red : tabStyle.blue);
    QWidget *label = ui->centralWidget->findChild<QWidget *>(QStringLiteral("labelTab%1").arg(tab));
    restyle(label, look);
}

namespace {

// The keys a border-width spin box uses to change its value.
bool isSpinBoxKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
        return true;
    default:
        return key >= Qt::Key_0 && key <= Qt::Key_9;
    }
}

} // namespace

// A border-width spin box takes the keyboard while the mouse is over it, so
// its arrow keys, page keys and digits work at once. It never keeps the
// keyboard from the game: leaving gives the keyboard back to the window, and
// so does a key typed before the user clicked into the box while a game runs,
// or a key the box has no use for (the key goes to the game window).
bool zorimel::hoverSpinBox(QObject *watched, QEvent *event)
{
    auto *box = qobject_cast<QSpinBox *>(watched);
    if (!box)
        box = qobject_cast<QSpinBox *>(watched->parent());
    switch (event->type()) {
    case QEvent::Enter:
        if (watched == box) {
            box->setFocus(Qt::MouseFocusReason);
            hoverFocusBox = box;
        }
        break;
    case QEvent::MouseButtonPress:
        hoverFocusBox = nullptr;
        break;
    case QEvent::Leave:
        if (watched == box) {
            hoverFocusBox = nullptr;
            if (box->hasFocus()) {
                box->clearFocus();
                setFocus();
            }
        }
        break;
    case QEvent::KeyPress:
        if (box && box == hoverFocusBox && watched == box) {
            auto *key = static_cast<QKeyEvent *>(event);
            if (!matchGameOn && isSpinBoxKey(key->key()))
                break;
            hoverFocusBox = nullptr;
            setFocus();
            QKeyEvent typed(*key);
            QCoreApplication::sendEvent(this, &typed);
            return true;
        }
        break;
    default:
        break;
    }
    return false;
}
