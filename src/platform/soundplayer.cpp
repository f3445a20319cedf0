#include "soundplayer.h"

#include "mediacheck.h"

#include <QAudioDeviceInfo>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QUrl>

namespace {

QtMessageHandler handlerBeforeProbe = nullptr;

// While the output is looked for: the sound server's absence is the answer
// looked for, not something to tell the user.
void quietAboutTheSoundServer(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("PulseAudioService:")))
        handlerBeforeProbe(type, context, message);
}

// Copies `bytes` bytes from `from` to `to`, a piece at a time, until
// `stop` is set.
bool copyBytes(QFile &from, QFile &to, qint64 bytes, const std::atomic<bool> &stop)
{
    constexpr qint64 piece = 1 << 20;
    while (bytes > 0) {
        if (stop)
            return false;
        const QByteArray read = from.read(qMin(bytes, piece));
        if (read.isEmpty() || to.write(read) != read.size())
            return false;
        bytes -= read.size();
    }
    return true;
}

} // namespace

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
{
    m_copying.setMaxThreadCount(1);
}

SoundPlayer::~SoundPlayer()
{
    // The copy being written stops at its next piece, and those not begun
    // are dropped: closing the window does not wait for them. No copy is
    // left half written, and no effect holds a copy open while the folder is
    // removed.
    m_stopCopying = true;
    m_copying.clear();
    m_copying.waitForDone();
    qDeleteAll(m_effects);
}

bool SoundPlayer::hasOutput() const
{
    // Asked once, on first use: the probe takes milliseconds that start-up
    // does not need to spend. The effects play to the default output device,
    // which is null when nothing can play it: no device, or (where the
    // effects go through PulseAudio) no sound server to reach, even though
    // the desktop lists ALSA devices then. Each effect would try to reach the
    // server again and warn on every keystroke; a player without output
    // makes no effect at all.
    if (m_hasOutput < 0) {
        handlerBeforeProbe = qInstallMessageHandler(quietAboutTheSoundServer);
        m_hasOutput = QAudioDeviceInfo::defaultOutputDevice().isNull() ? 0 : 1;
        qInstallMessageHandler(handlerBeforeProbe);
    }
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
    if (QSoundEffect *effect = effectFor(file)) {
        // Restarting a playing effect cuts it short, as a key pressed again
        // would; the user hears the newest keystroke.
        effect->stop();
        effect->play();
    }
}

void SoundPlayer::prepare(const QString &file)
{
    if (!hasOutput() || file.isEmpty() || file == silenceFile())
        return;
    // A user's file chosen again is read again: it may have changed since.
    if (!file.startsWith(QLatin1String(":/")))
        dropEffect(file);
    effectFor(file);
}

void SoundPlayer::dropEffect(const QString &file)
{
    QSoundEffect *effect = m_effects.take(file);
    if (!effect)
        return;
    const QString copy = effect->source().toLocalFile();
    delete effect;
    if (!copy.isEmpty())
        QFile::remove(copy);
}

QString SoundPlayer::playableWave(const QString &file, const QString &folder, const std::atomic<bool> &stop)
{
    // Checked again as it is read: the file may have changed since it was
    // chosen, into a pipe that opening would wait on, or into another sound.
    QFile from;
    const mediacheck::WaveLayout layout = mediacheck::sound(file, from);
    if (layout.verdict != mediacheck::Verdict::Usable)
        return QString();
    QTemporaryFile copy(QDir(folder).filePath(QStringLiteral("sound-XXXXXX.wav")));
    if (!copy.open() || !from.seek(layout.dataAt))
        return QString();
    const QByteArray header = mediacheck::plainWaveHeader(layout);
    if (copy.write(header) != header.size() || !copyBytes(from, copy, layout.dataBytes, stop))
        return QString();
    if (layout.dataBytes % 2 == 1 && copy.write("", 1) != 1)
        return QString();
    if (!copy.flush())
        return QString();
    copy.setAutoRemove(false);
    return copy.fileName();
}

QSoundEffect *SoundPlayer::effectFor(const QString &file)
{
    auto it = m_effects.constFind(file);
    if (it != m_effects.constEnd())
        return it.value();
    auto *effect = new QSoundEffect(this);
    m_effects.insert(file, effect);
    if (file.startsWith(QLatin1String(":/"))) {
        effect->setSource(QUrl(QStringLiteral("qrc") + file));
        return effect;
    }
    // A user's file is read and copied off the window's thread; the effect
    // stays silent until it has its copy, and for good where no copy can be
    // written.
    if (!m_copies)
        m_copies = std::make_unique<QTemporaryDir>(QDir::temp().filePath(QStringLiteral("brillorn-XXXXXX")));
    if (!m_copies->isValid())
        return effect;
    const QString folder = m_copies->path();
    const QString path = QFileInfo(file).absoluteFilePath();
    const QPointer<QSoundEffect> waiting(effect);
    m_copying.start(QRunnable::create([this, waiting, path, folder] {
        const QString playable = playableWave(path, folder, m_stopCopying);
        QMetaObject::invokeMethod(
            this,
            [waiting, playable] {
                if (playable.isEmpty())
                    return;
                if (waiting)
                    waiting->setSource(QUrl::fromLocalFile(playable));
                else // the file was chosen again meanwhile
                    QFile::remove(playable);
            },
            Qt::QueuedConnection);
    }));
    return effect;
}
