// The bank of 30 colour dialogs: each built the first time its role needs it,
// opened without blocking the window, and closed by OK (accept handler, then
// the final colour) or Cancel (the window shows what it showed at the
// opening); the paint targets that open the paint dialogs, and the per-key
// paint arrays.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"
#include "colourdialogs.h"
#include "restyle.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QSignalBlocker>
#include <QTimer>

namespace {

const char *const iconFile = ":/new/prefix1/english.gif";
constexpr int focusDelayMs = 1000;
// The paint colour: Cancel keeps it, and what was painted with it.
constexpr int paintColourRole = 23;
// The paint gradient's second colour.
constexpr int paintGradientRole = 24;
// The game-play boxes' shadow colour, which its preview puts in force.
constexpr int gamePlayShadowRole = 30;

// The paint targets: which radio and layer flag each chooses and which
// paint dialog it opens (23 main colour, 24 gradient colour).
struct PaintTargetRow
{
    QRadioButton *Ui::zorimel::*radio;
    bool zorimelState::PaintState::*flag;
    QString zorimelState::PaintState::*text;
    int dialog;
    const char *title;   // dialog 23 only; dialog 24 is titled by its opener
    bool icon;
    int x;               // -1: the dialog stays where it is
    int y;
    int half;            // paint sliders restored from: 0 none, 1 background, 2 border
};

const PaintTargetRow paintTargets[] = {
    {&Ui::zorimel::rainbowUppercase, &zorimelState::PaintState::rainbowUppercaseOn,
     &zorimelState::PaintState::rainbowUppercaseText, 23, "Paint Uppercase", true, 20, 24, 0},
    {&Ui::zorimel::rainbowLowercase, &zorimelState::PaintState::rainbowLowercaseOn,
     &zorimelState::PaintState::rainbowLowercaseText, 23, "Paint Lowercase", true, 978, 24, 0},
    {&Ui::zorimel::rainbowBackground, &zorimelState::PaintState::rainbowBackgroundOn,
     &zorimelState::PaintState::rainbowBackgroundText, 23, "Paint Background / Gradient 1", false, -1, -1, 1},
    {&Ui::zorimel::rainbowBorder, &zorimelState::PaintState::rainbowBorderOn,
     &zorimelState::PaintState::rainbowBorderText, 23, "Paint Border / Gradient 1", false, -1, -1, 2},
    {&Ui::zorimel::rainbowBackground, &zorimelState::PaintState::rainbowBackgroundOn,
     &zorimelState::PaintState::rainbowBackgroundText, 24, nullptr, false, -1, -1, 1},
    {&Ui::zorimel::rainbowBorder, &zorimelState::PaintState::rainbowBorderOn,
     &zorimelState::PaintState::rainbowBorderText, 24, nullptr, false, -1, -1, 2},
};

// The special keys in the paint arrays' order (Backspace, Tab, Caps Lock,
// Enter, left Shift, right Shift, space bar): their faces.
QLabel *Ui::zorimel::*const specialFaces[] = {
    &Ui::zorimel::bgBackSpace, &Ui::zorimel::bgTab, &Ui::zorimel::bgCapsLock, &Ui::zorimel::bgEnter,
    &Ui::zorimel::bgShiftLeft, &Ui::zorimel::bgShiftRight, &Ui::zorimel::bgSpacebar,
};

} // namespace

void zorimel::connectColourDialogs()
{
    // Only the four targets with radios; the two gradient targets come from
    // the paint gradient picker.
    connect(ui->rainbowLowercase, &QAbstractButton::clicked, this, &zorimel::rainbowLowercase);
    connect(ui->rainbowUppercase, &QAbstractButton::clicked, this, &zorimel::rainbowUppercase);
    connect(ui->rainbowBackground, &QAbstractButton::clicked, this, &zorimel::rainbowBackground);
    connect(ui->rainbowBorder, &QAbstractButton::clicked, this, &zorimel::rainbowBorder_function);
}

QColorDialog *zorimel::colourDialog(int role)
{
    std::unique_ptr<QColorDialog> &held = colorDialog[std::size_t(role - 1)];
    if (held)
        return held.get();

    const colourdialogs::DialogRole &r = colourdialogs::role(role);
    // No parent: every dialog is a window of its own, and none holds back
    // the game window (paint mode needs the mouse over the keys).
    held = std::make_unique<QColorDialog>();
    QColorDialog *dialog = held.get();
    dialog->setObjectName(QStringLiteral("colorDialog%1").arg(role));
    dialog->setOption(QColorDialog::DontUseNativeDialog);
    dialog->setOption(QColorDialog::ShowAlphaChannel, r.alpha);
    dialog->setWindowModality(Qt::NonModal);
    if (r.initialColour)
        dialog->setCurrentColor(QColor(QLatin1String(r.initialColour)));
    dialog->move(r.x, r.y);
    if (r.title)
        dialog->setWindowTitle(QLatin1String(r.title));
    if (r.icon)
        dialog->setWindowIcon(QIcon(QLatin1String(iconFile)));

    // Connected once, when the dialog is built, after its start colour.
    connect(dialog, &QColorDialog::currentColorChanged, this, [this, role](const QColor &colour) {
        const auto show = [this, role, &colour] {
            const colourdialogs::Run run = colourdialogs::role(role).onChange;
            if (run == colourdialogs::Run::Preview)
                previewColor(role, colour);
            else if (run == colourdialogs::Run::Final)
                newColor(role, colour);
        };
        if (role == paintColourRole)
            show();
        else
            colourUndo[std::size_t(role - 1)].record(ui->centralWidget, colourTexts(), show);
    });
    // The toolkit reports the chosen colour before the accept: the final
    // colour runs here, behind the accept handler, whatever that order.
    connect(dialog, &QDialog::accepted, this, [this, role, dialog] {
        const colourdialogs::DialogRole &row = colourdialogs::role(role);
        if (row.engineOnOk)
            grad(row.engineOnOk);
        rejectedFlagTrue(role);
        if (row.onOk == colourdialogs::Run::Final)
            newColor(role, dialog->selectedColor());
        else if (row.onOk == colourdialogs::Run::Preview)
            previewColor(role, dialog->selectedColor());
        colourUndo[std::size_t(role - 1)].forget();
    });
    connect(dialog, &QDialog::rejected, this, [this, role] { colorRejected(role); });
    return dialog;
}

void zorimel::enableColor(int role)
{
    if (role < 1 || role > colourdialogs::roleCount)
        return;
    QColorDialog *dialog = colourDialog(role);
    if (!dialog->isVisible())
        colourUndo[std::size_t(role - 1)].forget();
    allRise();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (role == paintColourRole) {
        // The paint colour stays as picked, also on Cancel: nothing saved.
        paint.dialog23Open = true;
        return;
    }
    if (role == paintGradientRole) {
        if (ui->rainbowBackground->isChecked())
            dialog->setWindowTitle(QStringLiteral("Paint Background Gradient 2"));
        if (ui->rainbowBorder->isChecked())
            dialog->setWindowTitle(QStringLiteral("Paint Border Gradient 2"));
    }
    savedColor[std::size_t(role - 1)] = dialog->currentColor();
    // From now on the area's main colour no longer drags its gradient
    // colour along, even if this dialog is cancelled.
    if (const int area = colourdialogs::role(role).gradientArea)
        *areaView(area).gradChosen = true;
    if (role == paintGradientRole)
        paint.dialog24Open = true;
}

void zorimel::allRise()
{
    for (int role : colourdialogs::raiseOrder) {
        QColorDialog *dialog = colorDialog[std::size_t(role - 1)].get();
        if (dialog && dialog->isVisible())
            dialog->raise();
    }
}

void zorimel::clearFocusEverywhere()
{
    for (QWidget *w : {static_cast<QWidget *>(ui->fontComboBoxLowercase),
                       static_cast<QWidget *>(ui->fontComboBoxUppercase), static_cast<QWidget *>(ui->spinBox1),
                       static_cast<QWidget *>(ui->spinBox2), static_cast<QWidget *>(ui->spinBox3),
                       static_cast<QWidget *>(ui->spinBox4), static_cast<QWidget *>(ui->spinBox5),
                       static_cast<QWidget *>(ui->spinBox8), static_cast<QWidget *>(ui->spinBox27)})
        w->clearFocus();
}

void zorimel::closeOther()
{
    for (std::unique_ptr<QColorDialog> &dialog : colorDialog) {
        if (dialog)
            dialog->close();
    }
}

void zorimel::closeEvent(QCloseEvent *event)
{
    closeOther();
    QMainWindow::closeEvent(event);
}

void zorimel::rejectedFlagTrue(int role)
{
    allRise();
    switch (role) {
    case 1:
        paint.rainbowExtraText = QStringLiteral("0");
        break;
    case 2:
        paint.rainbowUppercaseOn = false;
        paint.rainbowLowercaseOn = false;
        paint.rainbowUppercaseText = QStringLiteral("0");
        paint.rainbowLowercaseText = QStringLiteral("0");
        break;
    case 3: {
        // The paint background starts again from the keys' background.
        paint.rainbowBackgroundOn = false;
        paint.rainbowBorderOn = false;
        paint.rainbowBackgroundText = QStringLiteral("0");
        paint.rainbowBorderText = QStringLiteral("0");
        const bool radial = ui->hoSlider1->value() == 4;
        areas.paint.bgColor = radial ? areas.key.bgColorName : areas.key.bgColor;
        areas.paint.bgGradColor = radial ? areas.key.bgGradColorName : areas.key.bgGradColor;
        areas.paint.stop = areas.key.stop;
        areas.paint.bgStyle = areas.key.bgStyle;
        break;
    }
    case 6:
        if (colourDialog(6)->currentColor() == QColor(Qt::white)) {
            grad2();
            restyle(ui->demoLetterCenterBG,
                    demoLetterShapeStyle + areas.keypress.bgStyle + areas.keypress.borderStyle);
        }
        break;
    case 15:
    case 16:
    case 19:
    case 25:
        restyle(ui->goldenHighlight, keyShapeStyle + areas.highlight.bgStyle + highlightUpperColor);
        if (goldHighlightOn)
            goldHighOn();
        break;
    case paintColourRole:
    case paintGradientRole: {
        (role == paintColourRole ? paint.dialog23Open : paint.dialog24Open) = false;
        // The checked target's layer is in force again; the gradient dialog
        // leaves the border target alone.
        for (const PaintTargetRow &t : paintTargets) {
            if (t.dialog == paintColourRole && (ui->*t.radio)->isChecked() && (role == paintColourRole || t.radio != &Ui::zorimel::rainbowBorder)) {
                paint.*t.flag = true;
                paint.*t.text = QStringLiteral("1");
            }
        }
        if (ui->rainbowEnglish->isChecked()) {
            paint.rainbowExtraText = QStringLiteral("1");
        }
        break;
    }
    default:
        break;
    }
    if (colourdialogs::role(role).clearFocusAfterOk)
        QTimer::singleShot(focusDelayMs, this, &zorimel::clearFocusEverywhere);
}

void zorimel::colorRejected(int role)
{
    QColorDialog *dialog = colourDialog(role);
    // The dialog shows the colour of its opening again. Its slots do not run
    // with it: they rebuild some looks from scratch (a keys gradient resets
    // every painted key, also one painted meanwhile), and the dialog's colour
    // need not have been the window's.
    if (role != paintColourRole && savedColor[std::size_t(role - 1)].isValid()) {
        const QSignalBlocker quiet(dialog);
        dialog->setCurrentColor(savedColor[std::size_t(role - 1)]);
    }
    {
        const RestyleBatch batch;
        const ColourUndo::Outcome undone = colourUndo[std::size_t(role - 1)].restore();
        if (undone.any) {
            redrawAfterCancel(role, undone);
            // The game's looks go on top again: characters typed meanwhile
            // stay finished, the gold key stays gold.
            bgColorLoops();
        }
    }
    // The game-play shadows took the previewed colour into their effects.
    if (role == gamePlayShadowRole)
        rerunShadows(role);
    if (role == paintColourRole)
        paint.dialog23Open = false;
    if (role == paintGradientRole)
        paint.dialog24Open = false;
    allRise();
    if (colourdialogs::role(role).clearFocusAfterCancel)
        QTimer::singleShot(focusDelayMs, this, &zorimel::clearFocusEverywhere);
}

// Every colour text of the window a dialog's slots write: the nine colour
// areas, the paint colours of keys and characters, the text colours and the
// shadow colours.
std::vector<QString *> zorimel::colourTexts()
{
    std::vector<QString *> texts;
    const auto add = [&texts](std::initializer_list<QString *> list) {
        for (QString *text : list) {
            if (text)
                texts.push_back(text);
        }
    };
    for (const AreaControls &c : qAsConst(areaControls)) {
        const AreaView v = areaView(c.area);
        for (const GradientHalf *h : {&v.background, &v.border})
            add({h->color, h->gradColor, h->colorName, h->gradColorName, h->style});
        add({v.stop, v.width});
    }
    const auto all = [&texts](auto &array) {
        for (QString &text : array)
            texts.push_back(&text);
    };
    all(paint.charColor);
    all(paint.specialKeyColor);
    all(paint.keyBackground);
    all(paint.keyBorder);
    add({&paint.underScoreLeftColor, &paint.underScoreRightColor, &highlightLowerColor, &highlightUpperColor,
         &keypressLowerColor, &keypressLowerColorCopy, &keypressUpperColor, &upperColor, &lowerColor,
         &finishedColor, &mouseoverLowerColor, &mouseoverUpperColor, &matchTextColor, &userTextColor});
    for (int s = 0; s < shadowsettings::settingCount; ++s)
        texts.push_back(&shadowGroup(shadowsettings::Setting(s)).color);
    return texts;
}

// --- paint targets and the per-key paint arrays

void zorimel::paintTarget(int target)
{
    if (target < 0 || target >= int(std::size(paintTargets)))
        return;
    const PaintTargetRow &t = paintTargets[target];
    QColorDialog *dialog = colourDialog(t.dialog);
    dialog->raise();
    if (t.dialog == paintColourRole) {
        dialog->setWindowTitle(QLatin1String(t.title));
        dialog->setWindowIcon(t.icon ? QIcon(QLatin1String(iconFile)) : QIcon());
        if (t.x >= 0)
            dialog->move(t.x, t.y);
    }
    (ui->*t.radio)->setChecked(true);
    for (QRadioButton *other : {ui->rainbowUppercase, ui->rainbowLowercase, ui->rainbowBackground,
                                ui->rainbowBorder, ui->rainbowEnglish}) {
        if (other != ui->*t.radio)
            other->setChecked(false);
    }
    paint.*t.flag = true;
    paint.*t.text = QStringLiteral("1");
    if (t.half != 0) {
        // The paint sliders show the chosen half again; their own slots
        // rebuild when a position changes.
        const bool border = t.half == 2;
        ui->hoSlider8->setValue(border ? areas.paint.borderGradType : areas.paint.bgGradType);
        ui->slider8->setValue(border ? areas.paint.borderStopPos : areas.paint.bgStopPos);
    }
    // The accept handler is connected once, with the dialog.
    enableColor(t.dialog);
}

QLabel *zorimel::specialFace(int j) const
{
    return ui->*specialFaces[j];
}

void zorimel::fillRainbowUp()
{
    for (int i = 0; i < charmodel::characterCount; ++i) {
        if (charmodel::isShifted(i))
            paint.charColor[std::size_t(i)] = upperColor;
    }
}

void zorimel::fillRainbowLow()
{
    for (int i = 0; i < charmodel::characterCount; ++i) {
        if (!charmodel::isShifted(i))
            paint.charColor[std::size_t(i)] = lowerColor;
    }
}

void zorimel::fillRainbowE()
{
    paint.specialKeyColor.fill(upperColor);
    paint.underScoreLeftColor = upperColor;
    paint.underScoreRightColor = upperColor;
}

void zorimel::paintKey(int key)
{
    if (key < 1 || key > charmodel::keyCount)
        return;
    const std::size_t k = std::size_t(key - 1);
    const bool both = ui->rainbowBoth->isChecked();
    if (both || ui->rainbowBorder->isChecked())
        paint.keyBorder[k] = areas.paint.borderStyle;
    if (both || ui->rainbowBackground->isChecked())
        paint.keyBackground[k] = areas.paint.bgStyle;

    const bool character = key <= charmodel::characterKeyCount;
    // Painting only text colours leaves the key's face as it is.
    if (both || ui->rainbowBorder->isChecked() || ui->rainbowBackground->isChecked()) {
        QLabel *face = character ? keyBackgrounds.at(int(k)) : specialFace(int(k) - charmodel::characterKeyCount);
        restyle(face, keyShapeStyle + paint.keyBackground[k] + paint.keyBorder[k]);
    }

    const auto paintCharacter = [this](int index, const QString &colour, const QString &font) {
        paint.charColor[std::size_t(index)] = colour;
        const CharacterView view = characterView(index);
        restyle(view.cell, colour + font);
        restyle(view.caption, colour + font);
    };
    if (ui->rainbowLowercase->isChecked()) {
        if (character) {
            paintCharacter(charmodel::unshiftedIndexOfKey(key), lowerColor, lowerFont);
        } else {
            paint.specialKeyColor[k - charmodel::characterKeyCount] = lowerColor;
            restyle(keyLowerLabels.at(int(k)), lowerColor + lowerFont);
        }
    }
    if (ui->rainbowUppercase->isChecked() && character)
        paintCharacter(charmodel::shiftedIndexOfKey(key), upperColor, upperFont);
}

void zorimel::styleSheetExtended()
{
    // The list's own length: it holds the 54 captions.
    for (QLabel *caption : qAsConst(keyLowerLabels))
        caption->setStyleSheet(QStringLiteral("color: white;"));
}
