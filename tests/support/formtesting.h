#pragma once
// Helpers of the tests of the game window's form (Ui::zorimel) as setupUi
// builds it: the form on a plain main window, widgets found by name,
// stacking among siblings, counts by class, the texts and pictures a user
// sees, the start state of choice controls, and a watch for warnings while
// the form is built and polished.
//
// The checks (verify...) report through Qt Test; a failing one returns early
// from itself only, so call it last or test QTest::currentTestFailed().

#include "ui_zorimel.h"

#include <QMainWindow>
#include <QMap>
#include <QPixmap>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVector>

#include <initializer_list>

class QAbstractButton;
class QLabel;
class QSlider;
class QSpinBox;
class QWidget;

namespace formtesting {

// Rows of the tables the form's tests share (see Form), each named `row`.
struct GeometryRow
{
    const char *row;
    QString name;
    QRect rect;
};
struct CensusRow
{
    const char *row;
    QString panel;
    QString counts;
};
struct RadioGroupRow
{
    const char *row;
    QString group;
    int size;
    QString checked;
};
struct StackedBelowRow
{
    const char *row;
    QString lower;
    QString upper;
};
struct TextRow
{
    const char *row;
    QString name;
    QString text;
};

// Fails the running test: no widget of that name and class was found. The
// caller gets a null pointer and must not go on with it.
void failMissing(const QString &name);

// The game window's form on a plain main window, before any code of the
// window touches it. A test class derives from it and builds it in
// initTestCase (after installing a WarningWatch, if it keeps one).
class Form
{
public:
    QMainWindow window;
    Ui::zorimel ui;

    void build() { ui.setupUi(&window); }

    // The widget of that name and class anywhere in the window; a missing
    // one fails the test.
    template <typename T = QWidget>
    T *widget(const QString &name) const
    {
        T *w = window.findChild<T *>(name);
        if (!w)
            failMissing(name);
        return w;
    }

    // Data-driven tests shared by the form's tests: add...Columns declares
    // the columns of the test's table, verify...Row checks the current row.

    // "name", "rect": the widget lies there in its parent.
    static void addGeometryColumns();
    void verifyGeometryRow() const;
    // "panel", "counts" (class:count of the descendants, as parseClassCounts
    // reads them): the panel's form widgets by class.
    static void addCensusColumns();
    void verifyCensusRow() const;
    // "group" (the parent holding the exclusive group), "size", "checked":
    // see verifyRadioGroup.
    static void addRadioGroupColumns();
    void verifyRadioGroupRow() const;
    // "lower", "upper": see verifyStackedBelow.
    static void addStackedBelowColumns();
    void verifyStackedBelowRow() const;
    // "name", "text": the label or button shows that text, as it is.
    static void addTextColumns();
    void verifyTextRow() const;

    // The columns of a table above and its rows.
    static void addGeometryRows(const QVector<GeometryRow> &rows);
    static void addCensusRows(const QVector<CensusRow> &rows);
    static void addRadioGroupRows(const QVector<RadioGroupRow> &rows);
    static void addStackedBelowRows(const QVector<StackedBelowRow> &rows);
    static void addTextRows(const QVector<TextRow> &rows);

    // "name", "minimum", "maximum", "value", "pageStep" (0 for a spin
    // box): the slider or spin box of that name has that range, value and
    // page step (see verifySlider and verifySpinBox). A test may add
    // columns of its own after these. verifyRangeRow gives the widget it
    // checked; a null one where there is no slider or spin box of that
    // name (the test has failed).
    static void addRangeColumns();
    const QWidget *verifyRangeRow() const;
};

// Position of a widget among its parent's child widgets, 0 = bottom; -1 for
// none.
int stackIndex(const QWidget *w);

// A widget the form declares: named, and not one of the parts the toolkit
// makes inside tab widgets and spin boxes (they carry "qt_" names or none).
bool isFormWidget(const QWidget *w);

// The form widgets among the descendants of `panel`, counted by class name.
QMap<QString, int> classCounts(const QWidget *panel);

// "QLabel:92 QFrame:14" read as class name to count.
QMap<QString, int> parseClassCounts(const QString &counts);

// The words a user reads in a text that may be rich text.
QString visibleText(const QString &text);

// The text of a label or a button; a null string for any other widget.
QString shownText(const QWidget *w);

// The picture a label shows on screen (the form's pictures are decoded when
// their label is first painted), and whether it shows one.
QPixmap shownPicture(const QLabel *label);
bool showsPicture(const QLabel *label);

// Polishes the widget and all its descendants, which applies (and parses)
// every own style sheet among them.
void polishAll(QWidget *root);

// The radio buttons directly in `group`: `size` of them, all exclusive and
// taking no focus, and only the one named `checked` checked.
void verifyRadioGroup(const QWidget *group, int size, const QString &checked);

// Clicks the button `clicked`: it is checked, each of `cleared` is not,
// and each of `kept` still is.
void verifyClickChecks(QAbstractButton *clicked, std::initializer_list<const QAbstractButton *> cleared,
                       std::initializer_list<const QAbstractButton *> kept = {});

// Both widgets exist, are siblings, and `lower` lies below `upper`.
void verifyStackedBelow(const QWidget *lower, const QWidget *upper,
                        const QString &lowerName, const QString &upperName);

// A slider of the options panels: its range, value and steps, ticks above,
// and no keyboard focus.
void verifySlider(const QSlider *slider, int minimum, int maximum, int value, int pageStep);

// A spin box of the options panels: its range and value, focus on click.
void verifySpinBox(const QSpinBox *spinBox, int minimum, int maximum, int value);

// Collects the Qt messages that contain one of `watched` while it runs, and
// passes every message on to the handler it replaced. The test runner's own
// handler prints warnings but does not hand them to the test, so a test that
// must see style sheets that fail to parse while the form is built and
// polished watches for them itself. One watch runs at a time.
class WarningWatch
{
public:
    explicit WarningWatch(const QStringList &watched = {QStringLiteral("Could not parse stylesheet")});
    ~WarningWatch();
    WarningWatch(const WarningWatch &) = delete;
    WarningWatch &operator=(const WarningWatch &) = delete;

    // Puts the replaced handler back; the messages stay.
    void stop();

    const QStringList &messages() const { return seen; }

private:
    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &message);

    QStringList patterns;
    QStringList seen;
    QtMessageHandler previous = nullptr;
    bool running = false;
};

} // namespace formtesting
