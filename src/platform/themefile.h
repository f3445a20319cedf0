#pragma once
// Opening a theme file the user chose. The path is opened once, without
// waiting (chosenfile::open: a pipe or a device is refused at once, even
// one swapped in for the file a moment before), its kind taken from the
// opened file, and at most themes::maxFileSize + 1 bytes read from that
// same file; the core's parser then checks those bytes (themecodec.h).
//
// Not for the window's thread: even opening a file can wait on a slow
// disk. Reads runs each read on a thread of its own and hands the theme
// back to the window's thread; a window that closes meanwhile does not
// wait for the read, which ends on its own.

#include "newestchoice.h"
#include "themecodec.h"

#include <QObject>
#include <QString>

#include <functional>

namespace themefile {

// Reads and checks the theme file at `path` as above; `theme` is replaced
// only when the result is ok.
themes::ReadResult read(const QString &path, themes::KeyboardTheme &theme);
themes::ReadResult read(const QString &path, themes::PaintTheme &theme);

// A theme file read as `kind`: the theme of that kind when `result` is ok.
struct Read
{
    themes::ThemeKind kind = themes::ThemeKind::Keyboard;
    themes::ReadResult result;
    themes::KeyboardTheme keyboard;
    themes::PaintTheme paint;
};

// The reads of the theme files a window opens, one at a time, off its
// thread. Only the newest open counts: the result of one started before it
// is dropped.
class Reads
{
public:
    // What a read runs: `read` itself, or a stand-in a test gives.
    using Reader = std::function<Read(const QString &path, themes::ThemeKind kind)>;

    explicit Reads(Reader reader = Reader());
    ~Reads(); // lets go of the read under way without waiting for it
    Reads(const Reads &) = delete;
    Reads &operator=(const Reads &) = delete;

    // Reads `path` as a theme of `kind`, then runs `done` with what was read
    // on `context`'s thread, unless another read started since. `context`
    // must outlive this object.
    void start(const QString &path, themes::ThemeKind kind, QObject *context, std::function<void(const Read &)> done);
    // Whether a read is under way or waits for its result to be taken.
    bool pending() const;

private:
    Reader reader;
    newestchoice::Choices choices{1};
};

} // namespace themefile
