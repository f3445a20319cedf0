#pragma once
// A sound device that stands for an audio output, for tests on a machine
// without sound: it records what the player does with its effects (each
// effect made, the source it is given, each play) in a log that outlives
// the device, which the player owns.

#include "sounddevice.h"

#include <QStringList>

#include <memory>

namespace fakesounddevice {

struct Log
{
    int asked = 0; // how often the device was asked for its output
    int made = 0;  // effects made
    int alive = 0; // effects not yet deleted
    QList<QUrl> sources; // every source given to an effect, in order
    QList<QUrl> played;  // the source of each play, in order
};

// An effect that records what it is given.
class Sound : public SoundDevice::Effect
{
public:
    explicit Sound(std::shared_ptr<Log> shared)
        : log(std::move(shared))
    {
        ++log->made;
        ++log->alive;
    }
    ~Sound() override { --log->alive; }
    void setSource(const QUrl &url) override
    {
        given = url;
        log->sources.append(url);
    }
    QUrl source() const override { return given; }
    void play() override { log->played.append(given); }

private:
    std::shared_ptr<Log> log;
    QUrl given;
};

class Device : public SoundDevice
{
public:
    Device(std::shared_ptr<Log> shared, bool withOutput)
        : log(std::move(shared)), output(withOutput)
    {
    }
    bool hasOutput() override
    {
        ++log->asked;
        return output;
    }
    std::unique_ptr<SoundDevice::Effect> makeEffect() override { return std::make_unique<Sound>(log); }

private:
    std::shared_ptr<Log> log;
    bool output;
};

} // namespace fakesounddevice
