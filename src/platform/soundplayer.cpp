#include "soundplayer.h"

#include "chosensound.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QUrl>

SoundPlayer::SoundPlayer(QObject *parent)
    : SoundPlayer(sounddevice::make(), parent)
{
}

SoundPlayer::SoundPlayer(std::unique_ptr<SoundDevice> device, QObject *parent)
    : QObject(parent), m_device(std::move(device))
{
}

SoundPlayer::~SoundPlayer()
{
    // The read under way stops at its next piece, and those not begun end
    // at once: closing the window does not wait for them. No effect holds a
    // copy open while the folder is removed. A read that was writing a copy
    // meanwhile removes it as it ends, and what it may have put in the
    // folder goes with the folder's last holder, such a read.
    m_choices.cancelAll();
    m_effects.clear();
    for (Held &held : m_held)
        held.effect.reset();
    if (m_copies)
        m_copies->remove();
    m_copies.reset();
}

namespace {

// One read at a time: a keystroke or an effect sound is small, and a large
// one is cut short by the size limit. The process's pool, never destroyed:
// a read a closed window let go of ends on it on its own.
QThreadPool &readingPool()
{
    static QThreadPool &pool = newestchoice::keptPool(1);
    return pool;
}

} // namespace

bool SoundPlayer::hasOutput() const
{
    // Asked once, on first use: the probe takes milliseconds that start-up
    // does not need to spend.
    if (m_hasOutput < 0)
        m_hasOutput = m_device->hasOutput() ? 1 : 0;
    return m_hasOutput == 1;
}

QString SoundPlayer::silenceFile()
{
    return QStringLiteral(":/new/prefix1/silence.wav");
}

void SoundPlayer::play(const QString &file)
{
    if (!hasOutput() || file.isEmpty() || file == silenceFile())
        return;
    // Restarting a playing effect cuts it short, as a key pressed again
    // would; the user hears the newest keystroke.
    if (Effect *effect = effectFor(file))
        effect->play();
}

SoundPlayer::Effect *SoundPlayer::effectFor(const QString &file)
{
    // A user's sound plays only from a copy a slot holds, never from its
    // file: one without a copy stays silent. Where both slots hold the
    // file, the copy taken last plays: what the file was when last chosen.
    if (!file.startsWith(QLatin1String(":/"))) {
        const Held *playing = nullptr;
        for (const Held &held : m_held) {
            if (held.effect && held.file == file && (!playing || held.taken > playing->taken))
                playing = &held;
        }
        return playing ? playing->effect.get() : nullptr;
    }
    const auto it = m_effects.find(file);
    if (it != m_effects.end())
        return it->second.get();
    std::unique_ptr<Effect> effect = m_device->makeEffect();
    effect->setSource(QUrl(QStringLiteral("qrc") + file));
    return m_effects.emplace(file, std::move(effect)).first->second.get();
}

void SoundPlayer::choose(int slot, const QString &file, std::function<void(const mediacheck::WaveLayout &)> done)
{
    const bool output = hasOutput();
    const std::shared_ptr<QTemporaryDir> copies = output ? copiesFolder() : nullptr;
    newestchoice::run(
        readingPool(), m_choices.choose(slot), this,
        [file, output, copies](const std::function<bool()> &wanted) {
            const QString folder = copies ? copies->path() : QString();
            chosensound::Read read = chosensound::read(file, chosensound::CopyInto{folder}, wanted);
            // No folder for the copies could be made: a sound that would
            // play has no copy to play from.
            if (output && folder.isEmpty() && read.layout.verdict == mediacheck::Verdict::Usable)
                read.layout.verdict = mediacheck::Verdict::NotCopied;
            return read;
        },
        // Chosen again or cancelled meanwhile: its copy goes.
        [](const chosensound::Read &read) {
            if (!read.copy.isEmpty())
                QFile::remove(read.copy);
        },
        [this, slot, file, done = std::move(done)](const chosensound::Read &read) {
            // A refused sound, its copy not made among them, leaves the
            // sound the slot held as it was.
            if (read.layout.verdict == mediacheck::Verdict::Usable)
                take(slot, file, read.copy);
            done(read.layout);
        });
}

void SoundPlayer::cancel(int slot)
{
    m_choices.cancel(slot);
    letGo(slot);
}

void SoundPlayer::take(int slot, const QString &file, const QString &copy)
{
    // What the slot held goes, the same file chosen before among it: the
    // file may have changed since.
    letGo(slot);
    if (copy.isEmpty())
        return;
    Held &held = m_held[size_t(slot)];
    held.file = file;
    held.effect = m_device->makeEffect();
    held.effect->setSource(QUrl::fromLocalFile(copy));
    held.taken = ++m_takes;
}

void SoundPlayer::letGo(int slot)
{
    Held &held = m_held[size_t(slot)];
    if (!held.effect)
        return;
    const QString copy = held.effect->source().toLocalFile();
    // The effect first: no effect holds the copy open as it goes.
    held = Held();
    QFile::remove(copy);
}

std::shared_ptr<QTemporaryDir> SoundPlayer::copiesFolder()
{
    if (!m_copies)
        m_copies = std::make_shared<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("brillorn-XXXXXX")));
    return m_copies->isValid() ? m_copies : nullptr;
}
