// Drop shadows: the twelve shadow settings of the shadows and game-play
// shadow panels, the tricks of the key faces, switching all shadows off and
// the "Include Header" boxes of the game-play boxes.
//
// A run of a setting reads its controls afresh (check box, distance slider,
// corner radios, tricks slider, "Include Header" box), stores distance and
// offsets in the setting's members and gives each target a drop shadow:
// visible in the setting's colour while the box is checked, "transparent"
// while it is not. A target carries one effect at most: a drop shadow it
// already carries is updated, any other effect (a key fade's) is replaced,
// and no effect is ever created without being installed.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "keyshape.h"
#include "restyle.h"

#include <QGraphicsDropShadowEffect>

using shadowsettings::Corner;
using shadowsettings::Offset;
using shadowsettings::Setting;
using shadowsettings::TargetList;

namespace {

template <typename T>
T *childNamed(QWidget *root, const char *name)
{
    if (!name)
        return nullptr;
    T *w = root->findChild<T *>(QLatin1String(name));
    Q_ASSERT_X(w, "shadow controls", name);
    return w;
}

// The slot of each setting, for the connections of its controls.
struct SettingSlot
{
    Setting setting;
    void (zorimel::*slot)();
};

const SettingSlot settingSlots[] = {
    {Setting::UpperCaptions, &zorimel::textShadowZorimel_function},
    {Setting::LowerCaptions, &zorimel::textShadowZorimelLow_function},
    {Setting::OddFaces, &zorimel::shadowKeys_function},
    {Setting::EvenFaces, &zorimel::shadowKeys_2_function},
    {Setting::AbcUpper, &zorimel::textShadowZorimelAbc_function},
    {Setting::AbcLower, &zorimel::textShadowZorimelLowAbc_function},
    {Setting::AbcBgUpper, &zorimel::textShadowZorimelAbcBg_function},
    {Setting::AbcBgLower, &zorimel::textShadowZorimelLowAbcBg_function},
    {Setting::MatchText, &zorimel::tsGamePlayText_function},
    {Setting::MatchBox, &zorimel::tsGamePlayBg_function},
    {Setting::EntryText, &zorimel::tsGamePlayText_2_function},
    {Setting::EntryBox, &zorimel::tsGamePlayBg_2_function},
};

const char *const captionStyle = "background-color: transparent;  color: black;  font: 12pt 'MS Shell Dlg 2';";
const char *const captionBackground = "background-color: rgb(255, 255, 255); border: none;";

} // namespace

void zorimel::resolveShadowControls()
{
    QWidget *root = this;
    for (const shadowsettings::Descriptor &d : shadowsettings::descriptors) {
        ShadowControls &c = shadowSettingControls[static_cast<std::size_t>(shadowsettings::number(d.setting))];
        c.descriptor = &d;
        c.checkBox = childNamed<QAbstractButton>(root, d.checkBox);
        c.slider = childNamed<QAbstractSlider>(root, d.slider);
        for (std::size_t i = 0; i < shadowsettings::corners.size(); ++i)
            c.corners[i] = root->findChild<QAbstractButton *>(cornerRadio(d, shadowsettings::corners[i]));
        c.swatch = childNamed<QLabel>(root, d.swatch);
        c.tricks = childNamed<QAbstractSlider>(root, d.tricksSlider);
        c.includeHeader = childNamed<QAbstractButton>(root, d.headerCheckBox);
        c.header = childNamed<QWidget>(root, d.headerTarget);

        const auto addAll = [&c](const QList<QLabel *> &labels, int count) {
            for (int i = 0; i < count; ++i)
                c.targets.append({labels.at(i), false});
        };
        switch (d.list) {
        case TargetList::KeyUpperCaptions: addAll(keyUpperLabels, 47); break;
        case TargetList::KeyLowerCaptions: addAll(keyLowerLabels, 47); break;
        case TargetList::AbcUpper: addAll(abcUpperLabels, 47); break;
        case TargetList::AbcLower: addAll(abcLowerLabels, 47); break;
        case TargetList::AbcBgUpper:
        case TargetList::AbcBgLower:
            for (int k = 1; k <= charmodel::characterKeyCount; ++k) {
                const int index = d.list == TargetList::AbcBgUpper ? charmodel::shiftedIndexOfKey(k)
                                                                   : charmodel::unshiftedIndexOfKey(k);
                c.targets.append({abcBgLabels.at(index), false});
            }
            break;
        case TargetList::OddFaces:
        case TargetList::EvenFaces:
            for (const shadowsettings::Face &face : shadowsettings::faces) {
                if (face.group == d.setting)
                    c.targets.append({childNamed<QWidget>(root, face.name), face.alternate});
            }
            break;
        case TargetList::None: break;
        }
        if (QWidget *extra = childNamed<QWidget>(root, d.extraTarget))
            c.targets.append({extra, false});
        // The special keys' captions follow the unshifted captions.
        if (d.list == TargetList::KeyLowerCaptions)
            addAll(keyLowerLabels.mid(47), charmodel::keyCount - 47);
    }
}

void zorimel::connectShadows()
{
    resolveShadowControls();
    for (const SettingSlot &s : settingSlots) {
        const ShadowControls &c = shadowControls(s.setting);
        connect(c.checkBox, &QAbstractButton::clicked, this, s.slot);
        connect(c.slider, &QAbstractSlider::sliderMoved, this, s.slot);
        for (QAbstractButton *corner : c.corners)
            connect(corner, &QAbstractButton::clicked, this, s.slot);
    }
    connect(ui->sliderTricks, &QAbstractSlider::valueChanged, this, &zorimel::sliderTicks_function);
    connect(ui->sliderTricks_2, &QAbstractSlider::valueChanged, this, &zorimel::sliderTicks_2_function);
    connect(ui->sliderKeyShape, &QAbstractSlider::valueChanged, this, &zorimel::makeCircle);
    connect(ui->gamePlayCb, &QAbstractButton::clicked, this, &zorimel::gamePlayCb_function);
    connect(ui->yourEntryCb, &QAbstractButton::clicked, this, &zorimel::yourEntryCb_function);
    connect(ui->matchThisCb, &QAbstractButton::clicked, this, &zorimel::matchThisCb_function);
}

const zorimel::ShadowControls &zorimel::shadowControls(Setting s) const
{
    return shadowSettingControls[static_cast<std::size_t>(shadowsettings::number(s))];
}

zorimelState::ShadowGroup &zorimel::shadowGroup(Setting s)
{
    switch (s) {
    case Setting::UpperCaptions: return upperShadow;
    case Setting::LowerCaptions: return lowerShadow;
    case Setting::OddFaces: return oddKeyShadow;
    case Setting::EvenFaces: return evenKeyShadow;
    case Setting::AbcUpper: return abcShadow;
    case Setting::AbcLower: return lowAbcShadow;
    case Setting::AbcBgUpper: return abcBgShadow;
    case Setting::AbcBgLower: return lowAbcBgShadow;
    case Setting::MatchText: return gpTextShadow;
    case Setting::MatchBox: return gpBgShadow;
    case Setting::EntryText: return gpText2Shadow;
    case Setting::EntryBox: return gpBg2Shadow;
    }
    return upperShadow;
}

zorimelState::KeyShadowGroup *zorimel::keyShadowGroup(Setting s)
{
    if (s == Setting::OddFaces)
        return &oddKeyShadow;
    if (s == Setting::EvenFaces)
        return &evenKeyShadow;
    return nullptr;
}

QColor zorimel::shadowColor(Setting s)
{
    return shadowControls(s).checkBox->isChecked() ? QColor(shadowGroup(s).color) : QColor(Qt::transparent);
}

Offset zorimel::restingOffset(Setting s, bool alternate)
{
    const ShadowGroup &g = shadowGroup(s);
    const KeyShadowGroup *k = keyShadowGroup(s);
    const int tricks = k ? shadowControls(s).tricks->sliderPosition() : 0;
    if (alternate && tricks == 1)
        return {k->alt1X, k->alt1Y};
    if (alternate && tricks == 2)
        return {k->alt2X, k->alt2Y};
    return {g.offsetX, g.offsetY};
}

void zorimel::installShadow(QWidget *widget, Offset offset, const QColor &color)
{
    auto *shadow = qobject_cast<QGraphicsDropShadowEffect *>(widget->graphicsEffect());
    if (!shadow) {
        shadow = new QGraphicsDropShadowEffect(this);
        widget->setGraphicsEffect(shadow);
    }
    shadow->setOffset(offset.x, offset.y);
    shadow->setColor(color);
    // A transparent shadow shows nothing, yet an enabled one still renders
    // its widget into a picture and blurs it on every repaint (and rounds a
    // few edge pixels on the way): off, the widget draws directly.
    shadow->setEnabled(color.alpha() > 0);
}

void zorimel::runShadowSetting(Setting s)
{
    const ShadowControls &c = shadowControls(s);
    ShadowGroup &g = shadowGroup(s);
    g.distance = shadowsettings::distance(*c.descriptor, c.slider->sliderPosition(), g.distance);

    for (std::size_t i = 0; i < shadowsettings::corners.size(); ++i) {
        if (!c.corners[i]->isChecked())
            continue;
        const Corner corner = shadowsettings::corners[i];
        const Offset main = shadowsettings::mainOffset(corner, g.distance);
        g.offsetX = main.x;
        g.offsetY = main.y;
        if (KeyShadowGroup *k = keyShadowGroup(s)) {
            const int tricks = c.tricks->sliderPosition();
            const Offset alt = shadowsettings::alternateOffset(corner, g.distance, tricks);
            if (tricks == 1) {
                k->alt1X = alt.x;
                k->alt1Y = alt.y;
            } else if (tricks == 2) {
                k->alt2X = alt.x;
                k->alt2Y = alt.y;
            }
        }
    }

    const QColor color = shadowColor(s);
    for (const ShadowTarget &t : c.targets)
        installShadow(t.widget, restingOffset(s, t.alternate), color);

    if (!c.header)
        return;
    // The caption of a game-play box: an effect is made only where one is
    // installed (with both boxes off the caption keeps what it carries).
    switch (shadowsettings::headerShadow(c.checkBox->isChecked(), c.includeHeader->isChecked())) {
    case shadowsettings::HeaderShadow::Same: installShadow(c.header, restingOffset(s, false), color); break;
    case shadowsettings::HeaderShadow::Transparent:
        installShadow(c.header, restingOffset(s, false), Qt::transparent);
        break;
    case shadowsettings::HeaderShadow::Unchanged: break;
    }
}

void zorimel::shadowOnKey(Setting s, int key)
{
    QWidget *target = nullptr;
    switch (s) {
    case Setting::UpperCaptions:
        if (key <= charmodel::characterKeyCount)
            target = keyUpperLabels.at(key - 1);
        break;
    case Setting::LowerCaptions: target = keyLowerLabels.at(key - 1); break;
    case Setting::OddFaces:
    case Setting::EvenFaces: {
        // The special keys' faces stand in another order than their captions.
        QWidget *face = key <= charmodel::characterKeyCount
                            ? keyBackgrounds.at(key - 1)
                            : findChild<QWidget *>(QLatin1String("bg")
                                                   + QLatin1String(keyshape::specialKeys.at(
                                                       std::size_t(key - charmodel::characterKeyCount - 1))));
        for (const ShadowTarget &t : shadowControls(s).targets) {
            if (t.widget == face)
                installShadow(face, restingOffset(s, t.alternate), shadowColor(s));
        }
        return;
    }
    default: return;
    }
    if (target)
        installShadow(target, restingOffset(s, false), shadowColor(s));
}

void zorimel::sliderTicks_function(int)
{
    shadowKeys_function();
}

void zorimel::sliderTicks_2_function(int)
{
    shadowKeys_2_function();
}

void zorimel::turnOffShadow()
{
    ui->frameShadows->setEnabled(false);
}

void zorimel::turnOnShadow()
{
    ui->frameShadows->setEnabled(true);
}

void zorimel::shadowThClear()
{
    for (Setting s : shadowsettings::switchOffOrder)
        shadowControls(s).checkBox->setChecked(false);
    for (Setting s : shadowsettings::switchOffOrder)
        runShadowSetting(s);
}

// --- "Include Header"

void zorimel::gamePlayCb_function()
{
    if (ui->gamePlayCb->isChecked()) {
        // The box engine restyles the chosen boxes and, with the box ticked,
        // their captions' backgrounds.
        grad27();
        return;
    }
    restyle(ui->matchThis, QLatin1String(captionStyle));
    restyle(ui->yourEntry, QLatin1String(captionStyle));
    restyle(ui->yourEntryBg, gamePlayShapeStyle + QLatin1String(captionBackground));
    restyle(ui->matchThisBg, gamePlayShapeStyle + QLatin1String(captionBackground));
}

void zorimel::matchThisCb_function()
{
    if (ui->tsGamePlayText->isChecked())
        tsGamePlayText_function();
    if (ui->tsGamePlayBg->isChecked())
        tsGamePlayBg_function();
}

void zorimel::yourEntryCb_function()
{
    if (ui->tsGamePlayText_2->isChecked())
        tsGamePlayText_2_function();
    if (ui->tsGamePlayBg_2->isChecked())
        tsGamePlayBg_2_function();
}
