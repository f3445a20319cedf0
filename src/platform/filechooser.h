#pragma once

// Choosing files through the desktop's file dialogs.
//
// Every open and save dialog of the program goes through this seam. In the
// program a chooser runs the toolkit's modal dialog on the stack (nothing is
// leaked per click); tests put a chooser in its place that answers at once,
// without a modal dialog. An empty answer means the user cancelled.
//
// The dialogs have the toolkit's own look: they are no children of the
// window that asks (whose style sheet would reach into them), but stand in
// front of it, centred over it, and keep the rest of the program waiting.
// Each has a title that says what it does; a request without a caption is
// named after the files it opens ("Open Picture", "Open Sound", ...).

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QFileDialog;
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

// The title of the dialog for `request`: its caption, or when it has none,
// what the filter's files are ("Open Picture", "Open Animation", "Open
// Sound"; "Open File" or "Save File" for others).
QString titleFor(const Request &request);

// The dialog the desktop chooser runs for `request`, not yet shown: titled,
// parentless with the asking window as its transient parent, application
// modal, placed over that window.
std::unique_ptr<QFileDialog> makeDialog(const Request &request);

// Replaces the chooser; an empty function restores the desktop's dialogs.
// Returns the chooser that was in place.
Chooser setChooser(Chooser chooser);

} // namespace filechooser
