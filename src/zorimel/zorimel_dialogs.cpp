// The bank of 30 colour dialogs: each built the first time its role needs it,
// opened without blocking the window, and closed by OK (accept handler, then
// the final colour) or Cancel (the colour of the opening comes back); the
// paint targets that open the paint dialogs, and the per-key paint arrays.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"
#include "colourdialogs.h"
#include "restyle.h"

#include <QCloseEvent>
#include <QColorDialog>
#include <QTimer>

namespace {

const char *const iconFile = ":/new/prefix1/english.gif";
constexpr int focusDelayMs = 1000;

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
        const colourdialogs::Run run = colourdialogs::role(role).onChange;
        if (run == colourdialogs::Run::Preview)
            previewColor(role, colour);
        else if (run == colourdialogs::Run::Final)
            newColor(role, colour);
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
    });
    connect(dialog, &QDialog::rejected, this, [this, role] { colorRejected(role); });
    return dialog;
}

void zorimel::enableColor(int role)
{
    if (role < 1 || role > colourdialogs::roleCount)
        return;
    QColorDialog *dialog = colourDialog(role);
    allRise();
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    if (role == 23) {
        // The paint colour stays as picked, also on Cancel: nothing saved.
        paint.dialog23Open = true;
        return;
    }
    if (role == 24) {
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
    if (role == 24)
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
    colorAccepted[std::size_t(role - 1)] = true;
    allRise();
    switch (role) {
    case 1:
        paint.rainbowExtraOn = false;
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
    case 23:
    case 24: {
        (role == 23 ? paint.dialog23Open : paint.dialog24Open) = false;
        // The checked target's layer is in force again; the gradient dialog
        // leaves the border target alone.
        for (const PaintTargetRow &t : paintTargets) {
            if (t.dialog == 23 && (ui->*t.radio)->isChecked() && (role == 23 || t.radio != &Ui::zorimel::rainbowBorder)) {
                paint.*t.flag = true;
                paint.*t.text = QStringLiteral("1");
            }
        }
        if (ui->rainbowEnglish->isChecked()) {
            paint.rainbowExtraOn = true;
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
    const bool acceptedBefore = colorAccepted[std::size_t(role - 1)];
    QColorDialog *dialog = colourDialog(role);
    // The colour of the opening comes back; the dialog reports the change
    // and the role's live slot shows it again.
    if (role != 23 && savedColor[std::size_t(role - 1)].isValid())
        dialog->setCurrentColor(savedColor[std::size_t(role - 1)]);

    if (const colourdialogs::CancelUndo *undo = [role]() -> const colourdialogs::CancelUndo * {
            for (const colourdialogs::CancelUndo &u : colourdialogs::cancelUndos) {
                if (u.role == role)
                    return &u;
            }
            return nullptr;
        }();
        undo && !acceptedBefore) {
        // Never confirmed: the area shows its main colour alone again.
        AreaView v = areaView(undo->area);
        const auto plain = [undo](GradientHalf &h) {
            *h.gradColor = *h.color;
            if (undo->names)
                *h.gradColorName = *h.colorName;
        };
        if (undo->halves == colourdialogs::CancelHalves::Both) {
            plain(v.background);
            plain(v.border);
        } else if (undo->halves == colourdialogs::CancelHalves::Background) {
            plain(v.background);
        } else if (GradientHalf *half = controls(undo->area).backgroundRadio->isChecked() ? &v.background
                                                                                          : &v.border) {
            plain(*half);
        }
        if (undo->rebuild)
            grad(undo->area);
        // The keys' engine leaves the faces to its callers: show the plain
        // look on the keyboard too, not only in the previews.
        if (undo->area == 1) {
            restyleKeysArea();
            bgColorLoops();
        }
    }

    switch (role) {
    case 1:
        allRise();
        bgColorLoops();
        allChangeColorBack();
        break;
    case 3:
        bgColorLoops();
        restyleKeysDemoLabels();
        allRise();
        allChangeColorBack();
        break;
    case 2:
        allRise();
        allChangeColorBack();
        break;
    case 11:
        set_dem_StyleSheet();
        allRise();
        break;
    case 13:
        if (!acceptedBefore)
            restyle(ui->wallpaper, QStringLiteral(" background-color:  #E0E0E0; border:none;"));
        allRise();
        break;
    case 21:
        if (!acceptedBefore) {
            areas.lineHigh.rowColor = QStringLiteral(" transparent");
            areas.lineHigh.rowGradColor = areas.lineHigh.rowColor;
            grad6();
        }
        allRise();
        break;
    case 23:
        allRise();
        paint.dialog23Open = false;
        break;
    case 24:
        allRise();
        paint.dialog24Open = false;
        break;
    default:
        allRise();
        break;
    }
    if (colourdialogs::role(role).clearFocusAfterCancel)
        QTimer::singleShot(focusDelayMs, this, &zorimel::clearFocusEverywhere);
}

// --- paint targets and the per-key paint arrays

void zorimel::paintTarget(int target)
{
    if (target < 0 || target >= int(std::size(paintTargets)))
        return;
    const PaintTargetRow &t = paintTargets[target];
    QColorDialog *dialog = colourDialog(t.dialog);
    dialog->raise();
    if (t.dialog == 23) {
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
        QLabel *face = character ? keyBackgrounds.at(int(k)) : ui->*specialFaces[k - charmodel::characterKeyCount];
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
