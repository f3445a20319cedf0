#pragma once

// Choosing files through the desktop's file dialogs.
//
// Every open and save dialog of the program goes through this seam. In the
// program a chooser runs the toolkit's modal dialog on the stack (nothing is
// leaked per click); tests put a chooser in its place that answers at once,
// without a modal dialog. An empty answer means the user cancelled.

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

namespace filechooser {

struct Request
{
    enum Kind { OpenFile, OpenFiles, SaveFile };
    Kind kind = OpenFile;
    QWidget *parent = nullptr;
    QString caption;
    QString directory; // proposed folder or file name
    QString filter;    // "Images (*.png *.jpg)" and the like
};

// One chosen file (OpenFile, SaveFile) or several (OpenFiles); empty when the
// dialog was cancelled.
using Chooser = std::function<QStringList(const Request &)>;

QString openFile(QWidget *parent, const QString &caption, const QString &directory,
                 const QString &filter);
QStringList openFiles(QWidget *parent, const QString &caption, const QString &directory,
                      const QString &filter);
QString saveFile(QWidget *parent, const QString &caption, const QString &directory,
                 const QString &filter);

// Replaces the chooser; an empty function restores the desktop's dialogs.
// Returns the chooser that was in place.
Chooser setChooser(Chooser chooser);

} // namespace filechooser
