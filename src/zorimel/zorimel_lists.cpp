// The character list and the widget lists: the form names its hundreds of
// key and cell labels one by one; start-up turns them into lists that code
// indexes by character index or key number.
#include "zorimel.h"
#include "ui_zorimel.h"

#include "charactermodel.h"

#include <QHash>

namespace {

// The special keys in the two orders the lists use. The caption, pulse and
// cover lists follow the keyboard's numbering (48-54); the face and picture
// lists keep an order of their own.
const char *const specialCaptions[] = {"labelBackSpace", "labelTab", "labelCapsLock", "labelEnter",
                                       "labelShiftLeft", "labelShiftRight", "labelSpacebar"};
const char *const specialFaceOrder[] = {"CapsLock", "Spacebar", "Enter", "ShiftRight",
                                        "ShiftLeft", "BackSpace", "Tab"};

// Labels that lie directly on the central widget, by object name.
class LabelIndex
{
public:
    explicit LabelIndex(QWidget *central)
    {
        for (QObject *child : central->children()) {
            if (auto *label = qobject_cast<QLabel *>(child))
                m_labels.insert(label->objectName(), label);
        }
    }
    QLabel *operator()(const QString &name) const
    {
        QLabel *label = m_labels.value(name);
        Q_ASSERT_X(label, "LabelIndex", qPrintable(name));
        return label;
    }

private:
    QHash<QString, QLabel *> m_labels;
};

QString numbered(const char *prefix, int n, const char *suffix = "")
{
    return QLatin1String(prefix) + QString::number(n) + QLatin1String(suffix);
}

} // namespace

void zorimel::fillKeyChars()
{
    const LabelIndex label(ui->centralWidget);
    for (int i = 1; i <= charmodel::characterCount; ++i)
        keyChars.append(label(numbered("r", i))->text());
    for (const char *pose : {"chdown", "chmiddle", "chup"})
        mascotPixmaps.append(QPixmap(QStringLiteral(":/new/prefix1/%1.png").arg(QLatin1String(pose))));
    ui->piclabel1->setPixmap(mascotPixmaps.at(0));
}

void zorimel::fillLabelList()
{
    const LabelIndex label(ui->centralWidget);
    for (int k = 1; k <= charmodel::characterKeyCount; ++k) {
        abcLowerLabels.append(label(numbered("r", charmodel::unshiftedIndexOfKey(k) + 1)));
        abcUpperLabels.append(label(numbered("r", charmodel::shiftedIndexOfKey(k) + 1)));
    }
    for (int i = 1; i <= charmodel::characterCount; ++i) {
        abcLabels.append(label(numbered("r", i)));
        abcBgLabels.append(label(numbered("r", i, "bg")));
    }
    for (QLabel *background : qAsConst(abcBgLabels))
        background->lower();
    for (int k = 1; k <= charmodel::characterKeyCount; ++k) {
        keyLowerLabels.append(label(numbered("r", charmodel::unshiftedIndexOfKey(k) + 1, "_2")));
        keyUpperLabels.append(label(numbered("r", charmodel::shiftedIndexOfKey(k) + 1, "_2")));
    }
    for (const char *caption : specialCaptions)
        keyLowerLabels.append(label(QLatin1String(caption)));
    for (int n = 1; n <= charmodel::keyCount; ++n)
        pulsateLabels.append(label(numbered("pulsate", n)));
    for (QLabel *pulse : qAsConst(pulsateLabels))
        pulse->hide();
}

void zorimel::fillBgList()
{
    const LabelIndex label(ui->centralWidget);
    for (int k = 1; k <= charmodel::characterKeyCount; ++k)
        keyBackgrounds.append(label(numbered("bg", k)));
    for (const char *key : specialFaceOrder)
        keyBackgrounds.append(label(QLatin1String("bg") + QLatin1String(key)));
}

void zorimel::fillShieldList()
{
    const LabelIndex label(ui->centralWidget);
    for (int k = 1; k <= charmodel::characterKeyCount; ++k)
        keyShields.append(label(numbered("shield", k)));
    // The shields lie on top of their keys, so the mouse over a key reaches
    // the window's event filter through its shield.
    for (QLabel *shield : qAsConst(keyShields))
        shield->raise();
}

void zorimel::fillImgArray()
{
    const LabelIndex label(ui->centralWidget);
    for (int k = 1; k <= charmodel::characterKeyCount; ++k)
        keyImages.append(label(numbered("img", k)));
    for (const char *key : specialFaceOrder)
        keyImages.append(label(QLatin1String("img") + QLatin1String(key)));
}

void zorimel::loadDisplayNoneArray()
{
    const LabelIndex label(ui->centralWidget);
    for (int n = 1; n <= charmodel::keyCount; ++n)
        displayNoneLabels.append(label(numbered("displayNone", n)));
    for (QLabel *cover : qAsConst(displayNoneLabels))
        cover->hide();
}

void zorimel::isKeyPressedAll()
{
    isKeyPressed.fill(false);
}
