#include "sounddevice.h"

#include <QAudioDeviceInfo>
#include <QSoundEffect>

namespace {

QtMessageHandler handlerBeforeProbe = nullptr;

// While the output is looked for: the sound server's absence is the answer
// looked for, not something to tell the user.
void quietAboutTheSoundServer(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.startsWith(QLatin1String("PulseAudioService:")))
        handlerBeforeProbe(type, context, message);
}

class DesktopEffect : public SoundDevice::Effect
{
public:
    void setSource(const QUrl &source) override { effect.setSource(source); }
    QUrl source() const override { return effect.source(); }
    void play() override
    {
        effect.stop();
        effect.play();
    }

private:
    QSoundEffect effect;
};

// The desktop's default audio output.
class DesktopDevice : public SoundDevice
{
public:
    bool hasOutput() override
    {
        // The effects play to the default output device, which is null when
        // nothing can play it: no device, or (where the effects go through
        // PulseAudio) no sound server to reach, even though the desktop
        // lists ALSA devices then. Each effect would try to reach the server
        // again and warn on every keystroke, so a player without output
        // makes no effect at all.
        handlerBeforeProbe = qInstallMessageHandler(quietAboutTheSoundServer);
        const bool found = !QAudioDeviceInfo::defaultOutputDevice().isNull();
        qInstallMessageHandler(handlerBeforeProbe);
        return found;
    }
    std::unique_ptr<Effect> makeEffect() override { return std::make_unique<DesktopEffect>(); }
};

sounddevice::Maker &maker()
{
    static sounddevice::Maker current;
    return current;
}

} // namespace

namespace sounddevice {

std::unique_ptr<SoundDevice> make()
{
    if (maker())
        return maker()();
    return std::make_unique<DesktopDevice>();
}

Maker setMaker(Maker replacement)
{
    Maker before = std::move(maker());
    maker() = std::move(replacement);
    return before;
}

} // namespace sounddevice
