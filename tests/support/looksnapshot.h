#pragma once
// What a user can see of every widget under a window, one line per widget
// in the order of the widget tree: its place and name, style sheet,
// visibility, font, palette colours, text, geometry and picture. Two windows
// that give the same lines look the same, hidden widgets included; a
// comparison names the first widget that differs.

#include <QStringList>

class QWidget;

namespace looksnapshot {

enum class Parts { All, SheetsAndVisibility };

// Widgets whose names `leftOut` picks give no line (for instance those that
// change on a clock of their own, windowtesting::isDemoStep); their children
// still do.
QStringList lines(const QWidget *root, Parts parts = Parts::All,
                  bool (*leftOut)(const QString &objectName) = nullptr);

// Compares two snapshots through Qt Test, naming the first line that
// differs (call it as the last statement of a test function or check
// QTest::currentTestFailed() after it).
void compare(const QStringList &actual, const QStringList &expected);

} // namespace looksnapshot
