#include "soundplayer.h"

#include <QAudioDeviceInfo>
#include <QFileInfo>
#include <QSoundEffect>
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

} // namespace

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
{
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

QSoundEffect *SoundPlayer::effectFor(const QString &file)
{
    auto it = m_effects.constFind(file);
    if (it != m_effects.constEnd())
        return it.value();
    const QUrl url = file.startsWith(QLatin1String(":/"))
                         ? QUrl(QStringLiteral("qrc") + file)
                         : QUrl::fromLocalFile(QFileInfo(file).absoluteFilePath());
    auto *effect = new QSoundEffect(this);
    effect->setSource(url);
    m_effects.insert(file, effect);
    return effect;
}
