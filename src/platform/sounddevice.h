#pragma once
// What the sound player plays through: the desktop's default audio output,
// or whatever stands in for it.
//
// The player asks its device once whether sounds can reach an output, and
// makes its effects (one loaded sound each) through it. The desktop's device
// plays through QSoundEffect; tests put a device of their own in its place
// (setMaker), so that what the player does with its effects is seen on a
// machine without sound.

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class SoundDevice
{
public:
    // One sound, loaded from its source, that plays with low latency.
    class Effect
    {
    public:
        virtual ~Effect() = default;
        virtual void setSource(const QUrl &source) = 0;
        virtual QUrl source() const = 0;
        // Plays from the start, cutting short a play still under way.
        virtual void play() = 0;
    };

    virtual ~SoundDevice() = default;
    // Whether sounds can reach an audio output. May take milliseconds.
    virtual bool hasOutput() = 0;
    // A new effect with no source yet. Asked only of a device with output.
    virtual std::unique_ptr<Effect> makeEffect() = 0;
};

namespace sounddevice {

using Maker = std::function<std::unique_ptr<SoundDevice>()>;

// The device a new player plays through: the desktop's default output,
// unless a maker was set.
std::unique_ptr<SoundDevice> make();

// Replaces what make() gives; an empty function restores the desktop's
// device. Returns the maker that was in place.
Maker setMaker(Maker maker);

} // namespace sounddevice
