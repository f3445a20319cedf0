#include "formpictures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLabel>
#include <QPixmap>
#include <QPicture>
#include <QPointer>
#include <QVariant>

namespace formpictures {
namespace {

// The file waits on the label itself, so it goes with the label.
const char *const pendingProperty = "brillornFormPicture";

class Loader : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Before the label paints, so that this very paint shows it.
        if (event->type() == QEvent::Paint)
            decode(static_cast<QLabel *>(watched));
        return false;
    }

    void decode(QLabel *label)
    {
        const QString file = pending(label);
        label->setProperty(pendingProperty, QVariant());
        label->removeEventFilter(this);
        const bool showsOther = !label->pixmap(Qt::ReturnByValue).isNull() || label->movie()
                                || !label->text().isEmpty() || !label->picture(Qt::ReturnByValue).isNull();
        if (!file.isEmpty() && !showsOther)
            label->setPixmap(QPixmap(file));
    }
};

// One for the application, gone with it.
Loader *loader()
{
    static QPointer<Loader> one;
    if (!one)
        one = new Loader(QCoreApplication::instance());
    return one;
}

} // namespace

void setWhenShown(QLabel *label, const QString &file)
{
    label->setProperty(pendingProperty, file);
    label->installEventFilter(loader());
}

QString pending(const QLabel *label)
{
    return label->property(pendingProperty).toString();
}

void decodeNow(QLabel *label)
{
    if (!pending(label).isEmpty())
        loader()->decode(label);
}

} // namespace formpictures
