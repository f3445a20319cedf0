#include "filechooser.h"

#include <QFileDialog>

namespace filechooser {

namespace {

QStringList desktopChooser(const Request &request)
{
    switch (request.kind) {
    case Request::OpenFile: {
        const QString file = QFileDialog::getOpenFileName(request.parent, request.caption,
                                                          request.directory, request.filter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    case Request::OpenFiles:
        return QFileDialog::getOpenFileNames(request.parent, request.caption, request.directory,
                                             request.filter);
    case Request::SaveFile: {
        const QString file = QFileDialog::getSaveFileName(request.parent, request.caption,
                                                          request.directory, request.filter);
        return file.isEmpty() ? QStringList() : QStringList{file};
    }
    }
    return {};
}

Chooser &currentChooser()
{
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

Chooser setChooser(Chooser chooser)
{
    Chooser previous = currentChooser();
    currentChooser() = chooser ? std::move(chooser) : Chooser(desktopChooser);
    return previous;
}

} // namespace filechooser
