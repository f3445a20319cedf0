/*
 * Describes a widget tree as text, one line per widget, walked depth first from a root, and
 * compares two such descriptions. Each line joins its fields with " | " and starts with a path of
 * child indexes ("0/3/1") that locates the widget. SheetsAndVisibility keeps only the sheet and
 * visibility; any other Parts adds class, font, colours, text, geometry and a label's picture.
 */
#include "looksnapshot.h"

#include <QAbstractButton>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPixmap>
#include <QTest>
#include <QWidget>

namespace looksnapshot {
namespace {

// Six colour roles, each as #AARRGGBB, joined by commas.
QString colours(const QPalette &palette)
{
    QStringList out;
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::Window, QPalette::Base, QPalette::Text,
                                     QPalette::Button, QPalette::ButtonText})
        out << palette.color(role).name(QColor::HexArgb);
    return out.join(QLatin1Char(','));
}

QString picture(const QWidget *w)
{
    const auto *label = qobject_cast<const QLabel *>(w);
    if (!label)
        return QString();
    // A label without a pixmap gives a null image and so an empty field.
    const QImage image = label->pixmap(Qt::ReturnByValue).toImage();
    if (image.isNull())
        return QString();
    return QStringLiteral("%1x%2:%3").arg(image.width()).arg(image.height())
        .arg(qHashBits(image.constBits(), size_t(image.sizeInBytes())));
}

QString text(const QWidget *w)
{
    // Only labels, buttons and line edits give text; any other widget gives an empty field.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    if (const auto *edit = qobject_cast<const QLineEdit *>(w))
        return edit->text();
    return QString();
}

using LeftOut = bool (*)(const QString &objectName);

QString line(const QWidget *w, const QString &path, Parts parts)
{
    const QRect g = w->geometry();
    // Visibility is judged against the widget's own window, so a line can read "shown" while the
    // window itself is hidden.
    if (parts == Parts::SheetsAndVisibility)
        return QStringList{path, w->objectName(), w->styleSheet(),
                           w->isVisibleTo(w->window()) ? QStringLiteral("shown") : QStringLiteral("hidden")}
            .join(QLatin1String(" | "));
    return QStringList{path, QLatin1String(w->metaObject()->className()), w->objectName(), w->styleSheet(),
                       w->isVisibleTo(w->window()) ? QStringLiteral("shown") : QStringLiteral("hidden"),
                       w->font().toString(), colours(w->palette()), text(w),
                       QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height()),
                       picture(w)}
        .join(QLatin1String(" | "));
}

void collect(const QWidget *w, const QString &path, Parts parts, LeftOut leftOut, QStringList &out)
{
    // A widget left out loses only its own line; its children are still walked.
    if (!leftOut || !leftOut(w->objectName()))
        out << line(w, path, parts);
    // The index counts every child object, widgets or not, so a path follows children() order with
    // gaps.
    int index = 0;
    for (const QObject *child : w->children()) {
        // Child windows are skipped, and with them their whole subtrees.
        if (child->isWidgetType() && !static_cast<const QWidget *>(child)->isWindow())
            collect(static_cast<const QWidget *>(child), path + QLatin1Char('/') + QString::number(index), parts,
                    leftOut, out);
        ++index;
    }
}

} // namespace

QStringList lines(const QWidget *root, Parts parts, LeftOut leftOut)
{
    QStringList out;
    collect(root, QStringLiteral("0"), parts, leftOut, out);
    return out;
}

void compare(const QStringList &actual, const QStringList &expected)
{
    // A differing line fails with its own text first; the counts fail only when every shared line
    // matches, as with 10 lines against 11.
    for (int i = 0; i < qMin(actual.size(), expected.size()); ++i) {
        if (actual.at(i) != expected.at(i))
            QCOMPARE(actual.at(i), expected.at(i));
    }
    QCOMPARE(actual.size(), expected.size());
}

} // namespace looksnapshot
