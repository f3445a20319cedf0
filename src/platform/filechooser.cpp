/*
 * Sends every file dialog of the program through one replaceable chooser. openFile, openFiles and
 * saveFile pack their arguments into a Request and hand it to the current chooser. By default that
 * chooser builds a dialog with makeDialog and runs it modally. The current chooser lives in a
 * single function-local static, so setChooser and every ask share it. titleFor names a dialog
 * without a caption by matching its filter's extensions against a short table.
 */
#include "filechooser.h"

#include <QFileDialog>
#include <QWindow>

#include <algorithm>

namespace filechooser {

namespace {

// What an untitled dialog opens, by the extensions its filter names.
struct FileKind
{
    const char *extensions; // ';'-separated; the filter names only these
    const char *title;
};

// Checked in order, and the first kind that holds all of a filter's extensions wins: "*.gif" alone
// gives Open Animation, while "*.gif *.png" passes on to Open Picture.
const FileKind fileKinds[] = {
    {"gif", "Open Animation"},
    {"bmp;gif;jpg;jpeg;png", "Open Picture"},
    {"wav", "Open Sound"},
};

// The extensions of a filter's patterns: "Images(*bmp *.gif)" gives bmp
// and gif.
QStringList filterExtensions(const QString &filter)
{
    QStringList extensions;
    // Patterns lie between the first '(' and the last ')'. A filter without both gives no
    // extensions, and titleFor then falls back to a generic title.
    const int open = filter.indexOf(QLatin1Char('('));
    const int close = filter.lastIndexOf(QLatin1Char(')'));
    if (open < 0 || close < open)
        return extensions;
    const QString patterns = filter.mid(open + 1, close - open - 1);
    for (QString pattern : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // "*.PNG" loses its star, then its dot, and is lower-cased to "png", so the kinds match
        // whatever the case.
        pattern.remove(QLatin1Char('*'));
        if (pattern.startsWith(QLatin1Char('.')))
            pattern.remove(0, 1);
        extensions.append(pattern.toLower());
    }
    return extensions;
}

QStringList desktopChooser(const Request &request)
{
    const std::unique_ptr<QFileDialog> dialog = makeDialog(request);
    if (dialog->exec() != QDialog::Accepted)
        return {};
    const QStringList files = dialog->selectedFiles();
    // A single-file request gets at most one file back, whatever the dialog returned.
    return request.kind == Request::OpenFiles ? files : QStringList(files.mid(0, 1));
}

Chooser &currentChooser()
{
    // Starts as the desktop's dialogs; setChooser assigns to this same object.
    static Chooser chooser = desktopChooser;
    return chooser;
}

QStringList ask(Request::Kind kind, QWidget *parent, const QString &caption,
                const QString &directory, const QString &filter)
{
    Request request;
    request.kind = kind;
    request.parent = parent;
    request.caption = caption;
    request.directory = directory;
    request.filter = filter;
    return currentChooser()(request);
}

} // namespace

QString openFile(QWidget *parent, const QString &caption, const QString &directory,
                 const QString &filter)
{
    const QStringList files = ask(Request::OpenFile, parent, caption, directory, filter);
    return files.isEmpty() ? QString() : files.first();
}

QStringList openFiles(QWidget *parent, const QString &caption, const QString &directory,
                      const QString &filter)
{
    return ask(Request::OpenFiles, parent, caption, directory, filter);
}

QString saveFile(QWidget *parent, const QString &caption, const QString &directory,
                 const QString &filter)
{
    const QStringList files = ask(Request::SaveFile, parent, caption, directory, filter);
    return files.isEmpty() ? QString() : files.first();
}

QString titleFor(const Request &request)
{
    if (!request.caption.isEmpty())
        return request.caption;
    const QStringList extensions = filterExtensions(request.filter);
    // Save dialogs never take a kind's title. An open dialog whose filter names no extensions goes
    // straight to the generic titles.
    if (request.kind != Request::SaveFile && !extensions.isEmpty()) {
        for (const FileKind &kind : fileKinds) {
            const QStringList known = QString::fromLatin1(kind.extensions).split(QLatin1Char(';'));
            const bool all = std::all_of(extensions.begin(), extensions.end(),
                                         [&known](const QString &e) { return known.contains(e); });
            if (all)
                return QString::fromLatin1(kind.title);
        }
    }
    switch (request.kind) {
    case Request::OpenFile:
        return QStringLiteral("Open File");
    case Request::OpenFiles:
        return QStringLiteral("Open Files");
    case Request::SaveFile:
        break;
    }
    return QStringLiteral("Save File");
}

std::unique_ptr<QFileDialog> makeDialog(const Request &request)
{
    auto dialog = std::make_unique<QFileDialog>(nullptr, titleFor(request), request.directory,
                                                request.filter);
    switch (request.kind) {
    case Request::OpenFile:
        dialog->setFileMode(QFileDialog::ExistingFile);
        break;
    case Request::OpenFiles:
        dialog->setFileMode(QFileDialog::ExistingFiles);
        break;
    case Request::SaveFile:
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setFileMode(QFileDialog::AnyFile);
        break;
    }
    dialog->setWindowModality(Qt::ApplicationModal);
    if (QWidget *owner = request.parent ? request.parent->window() : nullptr) {
        // Until the dialog has a native window, windowHandle() gives null and the transient parent
        // cannot be set.
        dialog->winId(); // gives the dialog its native window
        if (QWindow *ownerWindow = owner->windowHandle())
            dialog->windowHandle()->setTransientParent(ownerWindow);
        // The dialog has not been shown, so it is centred on the owner's frame using the larger of
        // its size hint and minimum size hint.
        QRect place(QPoint(), dialog->sizeHint().expandedTo(dialog->minimumSizeHint()));
        place.moveCenter(owner->frameGeometry().center());
        dialog->move(place.topLeft());
    }
    return dialog;
}

Chooser setChooser(Chooser chooser)
{
    Chooser previous = currentChooser();
    // Calling an empty std::function throws bad_function_call, so an empty chooser is taken to
    // mean the desktop one.
    currentChooser() = chooser ? std::move(chooser) : Chooser(desktopChooser);
    return previous;
}

} // namespace filechooser
