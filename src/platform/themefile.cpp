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

Reads::Reads()
{
    // One at a time: a theme is at most a megabyte, and only the newest
    // counts.
    pool.setMaxThreadCount(1);
}

Reads::~Reads()
{
    ++counts->latest;
    pool.clear();
    pool.waitForDone();
}

void Reads::start(const QString &path, themes::ThemeKind kind, QObject *context, std::function<void(const Read &)> done)
{
    const std::shared_ptr<Counts> shared = counts;
    const int mine = ++shared->latest;
    const auto current = [shared, mine] { return shared->latest == mine; };
    pool.start([path, kind, context, done = std::move(done), current, shared, mine]() mutable {
        if (!current())
            return;
        Read read;
        read.kind = kind;
        read.result = kind == themes::ThemeKind::Keyboard ? themefile::read(path, read.keyboard)
                                                          : themefile::read(path, read.paint);
        QMetaObject::invokeMethod(
            context,
            [read = std::move(read), done = std::move(done), current, shared, mine] {
                if (!current())
                    return;
                shared->taken = mine;
                done(read);
            },
            Qt::QueuedConnection);
    });
}

bool Reads::pending() const
{
    return counts->taken != counts->latest;
}

} // namespace themefile
