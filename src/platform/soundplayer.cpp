#include "soundplayer.h"

#include <QAudioDeviceInfo>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

SoundPlayer::SoundPlayer(QObject *parent)
    : QObject(parent)
{
}

bool SoundPlayer::hasOutput() const
{
    // Asked on first use: the probe takes milliseconds that start-up does not
    // need to spend.
    if (m_hasOutput < 0)
        m_hasOutput = QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty() ? 0 : 1;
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
