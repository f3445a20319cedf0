// Key shape: the slider "Circle" / "Normal" makes every key, ABC bar cell,
// game-play box and key sample round or square. The shape fragments open
// every look that the rest of the window composes, so after the change the
// general repaint gives all keys and cells their looks in the new shape, and
// every later repaint keeps it.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "keyshape.h"
#include "restyle.h"

namespace {

QString text(const char *s)
{
    return QString::fromLatin1(s);
}

} // namespace

void zorimel::makeCircle(int)
{
    const bool circle = ui->sliderKeyShape->sliderPosition() == 1;
    const keyshape::Shape &shape = circle ? keyshape::circle : keyshape::normal;

    keyShapeStyle = text(shape.fragments.key);
    charShapeStyle = text(shape.fragments.cell);
    demoLetterShapeStyle = text(shape.fragments.demoLetter);
    demShapeStyle = text(shape.fragments.dem);
    gamePlayShapeStyle = text(shape.fragments.gamePlay);

    placeKeyShape(circle);
    restyleShapedLooks(circle);
}

void zorimel::placeKeyShape(bool circle)
{
    const keyshape::Shape &shape = circle ? keyshape::circle : keyshape::normal;
    const QSize side(shape.faceSize, shape.faceSize);
    // The step takes the keys over from the other shape: keys already in
    // this one (a second call by name) stay where they are.
    const int move = keyBackgrounds.first()->size() == side ? 0 : shape.step;
    const QPoint step(move, move);
    const QString coverLook = keyShapeStyle + QLatin1String(keyshape::coverBody);
    for (int i = 0; i < charmodel::keyCount; ++i) {
        QLabel *face = keyBackgrounds.at(i);
        face->resize(side);
        face->move(face->pos() + step);
        QLabel *cover = displayNoneLabels.at(i);
        restyle(cover, coverLook);
        cover->resize(side);
        cover->move(cover->pos() + step);
    }
    for (QLabel *shield : qAsConst(keyShields)) {
        shield->resize(side);
        shield->move(shield->pos() + step);
    }
    if (circle)
        set_Match_StyleSheet();

    for (const keyshape::Placement &p : shape.placements) {
        if (!p.name)
            continue;
        QWidget *w = findChild<QWidget *>(QLatin1String(p.name));
        Q_ASSERT_X(w, "key shape", p.name);
        if (p.keepPlace)
            w->resize(p.width, p.height);
        else
            w->setGeometry(p.x, p.y, p.width, p.height);
    }
    for (const keyshape::Caption &c : shape.captions) {
        if (c.name)
            findChild<QLabel *>(QLatin1String(c.name))->setText(QString::fromLatin1(c.text));
    }
    for (const keyshape::Swatch &s : shape.swatches) {
        QWidget *w = findChild<QWidget *>(QLatin1String(s.name));
        w->setGeometry(s.x, s.y, s.width, s.height);
        restyle(w, text(s.radius) + QLatin1Char(' ') + text(s.body));
    }
}

void zorimel::restyleShapedLooks(bool circle)
{
    const keyshape::Shape &shape = circle ? keyshape::circle : keyshape::normal;
    const GradientArea &keys = areas.key;

    // The game-play boxes, and their captions' backgrounds while they follow
    // the boxes.
    const GradientArea &box = areas.gamePlay;
    if (ui->gamePlayCb->isChecked()) {
        if (ui->matchThisCm->isChecked()) {
            restyle(ui->matchThisBg, box.bgStyle + box.borderStyle);
        } else if (ui->yourEntryCm->isChecked()) {
            restyle(ui->yourEntryBg, box.bgStyle);
        } else {
            restyle(ui->matchThisBg, box.bgStyle);
            restyle(ui->yourEntryBg, box.bgStyle);
        }
    }
    const QString boxPrefix = shape.gamePlayPrefix ? text(shape.gamePlayPrefix) : gamePlayShapeStyle;
    restyle(ui->leMatchBg, boxPrefix + box.bgStyle + box.borderStyle);
    restyle(ui->leUserBg, boxPrefix + box.bgStyle + box.borderStyle);

    restyle(ui->demoLetter1Bg, demoLetterShapeStyle + keys.bgStyle + keys.borderStyle);
    restyle(ui->demoLetterCenterBG, demoLetterShapeStyle + areas.keypress.bgStyle + areas.keypress.borderStyle);
    restyle(ui->demoLetterRightBg, demoLetterShapeStyle + areas.mouseover.bgStyle + areas.mouseover.borderStyle);
    set_dem_StyleSheet();
    restyle(ui->demoLetter4Bg, demoLetterShapeStyle + areas.paint.bgStyle + areas.paint.borderStyle);
    restyle(ui->demoLetterHiBg, demoLetterShapeStyle + areas.highlight.bgStyle + areas.highlight.borderStyle);

    allChangeColorBack();

    // The special keys, which the general repaint does not reach, in the
    // keyboard's numbering (the entries 48-54 of the paint arrays).
    if (paint.rainbowLowercaseOn) {
        for (int i = 0; i < charmodel::keyCount - charmodel::characterKeyCount; ++i)
            restyle(keyLowerLabels.at(charmodel::characterKeyCount + i), paint.specialKeyColor[i] + lowerFont);
    }
    const bool painted = paint.rainbowBorderOn || paint.rainbowBackgroundOn;
    for (std::size_t i = 0; i < keyshape::specialKeys.size(); ++i) {
        const std::size_t entry = charmodel::characterKeyCount + i;
        QWidget *face = findChild<QWidget *>(QLatin1String("bg") + QLatin1String(keyshape::specialKeys[i]));
        restyle(face, keyShapeStyle
                          + (painted ? paint.keyBackground[entry] + paint.keyBorder[entry]
                                     : keys.bgStyle + keys.borderStyle));
    }
    const QString sample = keyShapeStyle
                           + (painted ? paint.keyBackground[0] + paint.keyBorder[0] : keys.bgStyle + keys.borderStyle);
    for (QLabel *s : {ui->aKeysMap5, ui->linePosition1BG, ui->linePosition2BG})
        restyle(s, sample);

    if (goldHighlightOn)
        goldHighOn();
}
