#include "themefile.h"

#include "chosenfile.h"

namespace themefile {

namespace {

using themes::ReadResult;
using themes::Refusal;

// Why a file that could not be opened is refused: a pipe, a device or a
// folder is not a file; one that is gone or may not be read cannot be read.
Refusal openingRefusal(mediacheck::Verdict verdict)
{
    return verdict == mediacheck::Verdict::NotAFile ? Refusal::NotAFile : Refusal::Unreadable;
}

template <class Theme>
ReadResult readAs(const QString &path, Theme &theme)
{
    const chosenfile::Opened opened = chosenfile::open(path);
    if (opened.verdict != mediacheck::Verdict::Usable)
        return {openingRefusal(opened.verdict), 0};
    if (opened.size > themes::maxFileSize)
        return {Refusal::TooLarge, 0};
    // One byte more than a theme may have tells a file that grew since.
    const QByteArray content = opened.file->read(themes::maxFileSize + 1);
    if (opened.file->error() != QFileDevice::NoError)
        return {Refusal::Unreadable, 0};
    if (content.size() > themes::maxFileSize)
        return {Refusal::TooLarge, 0};
    return themes::parseTheme(content, theme);
}

} // namespace

ReadResult read(const QString &path, themes::KeyboardTheme &theme)
{
    return readAs(path, theme);
}

ReadResult read(const QString &path, themes::PaintTheme &theme)
{
    return readAs(path, theme);
}

namespace {

// One read at a time: a theme is at most a megabyte, and only the newest
// counts. The process's pool, never destroyed: a read the window let go of
// ends on it on its own.
QThreadPool &readingPool()
{
    static QThreadPool &pool = newestchoice::keptPool(1);
    return pool;
}

Read readKind(const QString &path, themes::ThemeKind kind)
{
    Read read;
    read.kind = kind;
    read.result = kind == themes::ThemeKind::Keyboard ? themefile::read(path, read.keyboard)
                                                      : themefile::read(path, read.paint);
    return read;
}

} // namespace

Reads::Reads(Reader given) : reader(given ? std::move(given) : Reader(&readKind)) {}

// The choice, as it goes, lets go of the read under way and sees that no
// result is posted to the window any more.
Reads::~Reads() = default;

void Reads::start(const QString &path, themes::ThemeKind kind, QObject *context, std::function<void(const Read &)> done)
{
    // A theme file is read whole, and its read leaves nothing behind.
    newestchoice::run(
        readingPool(), choices.choose(0), context,
        [path, kind, reader = reader](const std::function<bool()> &) { return reader(path, kind); },
        [](const Read &) {}, std::move(done));
}

bool Reads::pending() const
{
    return choices.pending(0);
}

} // namespace themefile
