/*
 * Checks a form's widgets against tables of expected values: geometry, how many widgets of each
 * class a panel holds, radio groups, stacking order, shown text, and the ranges of sliders and
 * spin boxes. Each add...Rows function declares its columns and then one data row per entry
 * through addRows. The matching verify...Row fetches those same columns in a data-driven test and
 * finds the widget by name through widget(). A WarningWatch, while it lives, replaces the
 * process's message handler, keeps every message that contains one of its patterns, and passes
 * each message on to the handler it replaced.
 */
#include "formtesting.h"

#include "formpictures.h"

#include <QAbstractButton>
#include <QLabel>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTextDocument>
#include <QtTest>

namespace formtesting {
namespace {

// The watch whose handler is installed. A message handler is a plain function with no object, so
// the static handler finds its patterns through this pointer.
WarningWatch *runningWatch = nullptr;

// The columns `addColumns` declares, then a row of `fields` for each of
// `rows`, named by its `row`.
template <typename Row, typename... Fields>
void addRows(void (*addColumns)(), const QVector<Row> &rows, Fields Row::*... fields)
{
    // The columns must exist before the first newRow. The fold streams the members in the order
    // given, which must match the order of the columns; a RadioGroupRow, for example, gives group,
    // size, then checked.
    addColumns();
    for (const Row &r : rows)
        (QTest::newRow(r.row) << ... << (r.*fields));
}

} // namespace

void failMissing(const QString &name)
{
    const QByteArray what = "no widget " + name.toUtf8() + " of the expected class";
    // The failure is reported at this line, not at the caller's; the message carries the widget's
    // name.
    QTest::qFail(what.constData(), __FILE__, __LINE__);
}

int stackIndex(const QWidget *w)
{
    // Gives -1 for a null or parentless widget. Only widget children are counted, in their
    // parent's children order, which is the stacking order from the bottom up.
    if (!w || !w->parentWidget())
        return -1;
    int i = 0;
    for (const QObject *o : w->parentWidget()->children()) {
        if (!o->isWidgetType())
            continue;
        if (o == w)
            return i;
        ++i;
    }
    return -1;
}

bool isFormWidget(const QWidget *w)
{
    const QString name = w->objectName();
    // Leaves out unnamed widgets and those with Qt's own "qt_" prefix, which the toolkit makes
    // inside widgets such as a spin box.
    return !name.isEmpty() && !name.startsWith(QLatin1String("qt_"));
}

QMap<QString, int> classCounts(const QWidget *panel)
{
    QMap<QString, int> counts;
    for (const QWidget *w : panel->findChildren<QWidget *>()) {
        // Each widget counts under its most derived class, so a radio button counts as
        // QRadioButton only. findChildren searches recursively, so nested panels add to the
        // totals.
        if (isFormWidget(w))
            ++counts[QLatin1String(w->metaObject()->className())];
    }
    return counts;
}

QMap<QString, int> parseClassCounts(const QString &counts)
{
    QMap<QString, int> map;
    // Expects "Class:count" items separated by single spaces: "QLabel:3 QSlider:1" gives QLabel 3
    // and QSlider 1. Where a class appears twice, the later count wins.
    for (const QString &item : counts.split(QLatin1Char(' '))) {
        const QStringList kv = item.split(QLatin1Char(':'));
        map[kv[0]] = kv[1].toInt();
    }
    return map;
}

QString visibleText(const QString &text)
{
    // Rich text is rendered, so its markup drops out: "<b>Go</b>" gives "Go".
    if (!Qt::mightBeRichText(text))
        return text;
    QTextDocument doc;
    doc.setHtml(text);
    return doc.toPlainText();
}

QString shownText(const QWidget *w)
{
    // Only labels and buttons have text here; any other widget gives an empty string.
    if (const auto *label = qobject_cast<const QLabel *>(w))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(w))
        return button->text();
    return QString();
}

QPixmap shownPicture(const QLabel *label)
{
    // A form's pictures are decoded when their label is first painted; here
    // as that first paint would, wherever its panel is.
    formpictures::decodeNow(const_cast<QLabel *>(label));
    return label->pixmap(Qt::ReturnByValue);
}

bool showsPicture(const QLabel *label)
{
    return !shownPicture(label).isNull();
}

void polishAll(QWidget *root)
{
    // Applies style sheets now, so that what they set is in place without the window being shown.
    root->ensurePolished();
    for (QWidget *w : root->findChildren<QWidget *>())
        w->ensurePolished();
}

void verifyRadioGroup(const QWidget *group, int size, const QString &checked)
{
    QVERIFY(group);
    const QList<QRadioButton *> radios =
        group->findChildren<QRadioButton *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(radios.size(), size);
    for (QRadioButton *r : radios) {
        // Only the radio button named `checked` may be checked. A name that matches none of them
        // means none may be checked.
        QCOMPARE(r->isChecked(), r->objectName() == checked);
        QVERIFY(r->autoExclusive());
        QCOMPARE(r->focusPolicy(), Qt::NoFocus);
    }
}

void verifyClickChecks(QAbstractButton *clicked, std::initializer_list<const QAbstractButton *> cleared,
                       std::initializer_list<const QAbstractButton *> kept)
{
    QVERIFY(clicked);
    // The click goes through the button's own toggling and its group's exclusivity; each failure
    // names the button concerned.
    clicked->click();
    QVERIFY2(clicked->isChecked(), qPrintable(clicked->objectName()));
    for (const QAbstractButton *b : cleared)
        QVERIFY2(!b->isChecked(), qPrintable(b->objectName()));
    for (const QAbstractButton *b : kept)
        QVERIFY2(b->isChecked(), qPrintable(b->objectName()));
}

void verifyStackedBelow(const QWidget *lower, const QWidget *upper,
                        const QString &lowerName, const QString &upperName)
{
    QVERIFY(lower && upper);
    QCOMPARE(lower->parentWidget(), upper->parentWidget());
    // On failure the message gives both names with their indexes, and -1 for a widget without a
    // parent.
    QVERIFY2(stackIndex(lower) < stackIndex(upper),
             qPrintable(QStringLiteral("%1 at %2, %3 at %4")
                            .arg(lowerName).arg(stackIndex(lower))
                            .arg(upperName).arg(stackIndex(upper))));
}

void verifySlider(const QSlider *slider, int minimum, int maximum, int value, int pageStep)
{
    QVERIFY(slider);
    QCOMPARE(slider->minimum(), minimum);
    QCOMPARE(slider->maximum(), maximum);
    QCOMPARE(slider->value(), value);
    // Both are compared, because the position can differ from the value while tracking is off.
    QCOMPARE(slider->sliderPosition(), value);
    QCOMPARE(slider->pageStep(), pageStep);
    QCOMPARE(slider->singleStep(), 1);
    QCOMPARE(slider->tickPosition(), QSlider::TicksAbove);
    QCOMPARE(slider->focusPolicy(), Qt::NoFocus);
}

void verifySpinBox(const QSpinBox *spinBox, int minimum, int maximum, int value)
{
    QVERIFY(spinBox);
    QCOMPARE(spinBox->minimum(), minimum);
    QCOMPARE(spinBox->maximum(), maximum);
    QCOMPARE(spinBox->value(), value);
    QCOMPARE(spinBox->focusPolicy(), Qt::ClickFocus);
}

void Form::addGeometryColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");
}

void Form::verifyGeometryRow() const
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    const QWidget *w = widget(name);
    QVERIFY(w);
    QCOMPARE(w->geometry(), rect);
}

void Form::addCensusColumns()
{
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("counts");
}

void Form::verifyCensusRow() const
{
    QFETCH(QString, panel);
    QFETCH(QString, counts);
    const QWidget *p = widget(panel);
    QVERIFY(p);
    // QSpinBox keeps an inner line edit of its own; count form widgets only.
    QCOMPARE(classCounts(p), parseClassCounts(counts));
}

void Form::addRadioGroupColumns()
{
    QTest::addColumn<QString>("group");
    QTest::addColumn<int>("size");
    QTest::addColumn<QString>("checked");
}

void Form::verifyRadioGroupRow() const
{
    QFETCH(QString, group);
    QFETCH(int, size);
    QFETCH(QString, checked);
    verifyRadioGroup(widget(group), size, checked);
}

void Form::addStackedBelowColumns()
{
    QTest::addColumn<QString>("lower");
    QTest::addColumn<QString>("upper");
}

void Form::verifyStackedBelowRow() const
{
    QFETCH(QString, lower);
    QFETCH(QString, upper);
    verifyStackedBelow(widget(lower), widget(upper), lower, upper);
}

void Form::addTextColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
}

void Form::verifyTextRow() const
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    const QWidget *w = widget(name);
    QVERIFY(w);
    QCOMPARE(shownText(w), text);
}

void Form::addGeometryRows(const QVector<GeometryRow> &rows)
{
    addRows(addGeometryColumns, rows, &GeometryRow::name, &GeometryRow::rect);
}

void Form::addCensusRows(const QVector<CensusRow> &rows)
{
    addRows(addCensusColumns, rows, &CensusRow::panel, &CensusRow::counts);
}

void Form::addRadioGroupRows(const QVector<RadioGroupRow> &rows)
{
    addRows(addRadioGroupColumns, rows, &RadioGroupRow::group, &RadioGroupRow::size, &RadioGroupRow::checked);
}

void Form::addStackedBelowRows(const QVector<StackedBelowRow> &rows)
{
    addRows(addStackedBelowColumns, rows, &StackedBelowRow::lower, &StackedBelowRow::upper);
}

void Form::addTextRows(const QVector<TextRow> &rows)
{
    addRows(addTextColumns, rows, &TextRow::name, &TextRow::text);
}

void Form::addRangeColumns()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("pageStep");
}

const QWidget *Form::verifyRangeRow() const
{
    QFETCH(QString, name);
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, value);
    QFETCH(int, pageStep);
    const QWidget *w = widget(name);
    // A spin box has no page step to compare. Any other class fails as missing and gives null, so
    // the caller can skip its own checks.
    if (const auto *spinBox = qobject_cast<const QSpinBox *>(w)) {
        verifySpinBox(spinBox, minimum, maximum, value);
    } else if (const auto *slider = qobject_cast<const QSlider *>(w)) {
        verifySlider(slider, minimum, maximum, value, pageStep);
    } else {
        failMissing(name);
        return nullptr;
    }
    return w;
}

WarningWatch::WarningWatch(const QStringList &watched)
    : patterns(watched)
{
    // Only one watch may run at a time. It is set before the handler is installed, so a message
    // that arrives at once still finds it.
    Q_ASSERT(!runningWatch);
    runningWatch = this;
    running = true;
    previous = qInstallMessageHandler(handle);
}

WarningWatch::~WarningWatch()
{
    stop();
}

void WarningWatch::stop()
{
    // The running flag makes a second stop, such as the destructor's after an explicit one, do
    // nothing.
    if (!running)
        return;
    running = false;
    qInstallMessageHandler(previous);
    runningWatch = nullptr;
}

void WarningWatch::handle(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    WarningWatch *watch = runningWatch;
    if (!watch)
        return;
    // A message is kept once, whichever pattern matches it first. It then goes on to the handler
    // this watch replaced, so it is still printed.
    for (const QString &pattern : qAsConst(watch->patterns)) {
        if (message.contains(pattern)) {
            watch->seen << message;
            break;
        }
    }
    if (watch->previous)
        watch->previous(type, context, message);
}

} // namespace formtesting
