#pragma once
// Plays the keystroke and effect sounds.
//
// The game asks for a sound by its file (a resource path such as
// ":/new/prefix1/typewriter.wav" or a WAV file the user chose). The player
// keeps one loaded effect per supplied sound, so a sound that plays on every
// keystroke starts without delay and no objects pile up. It plays through a
// SoundDevice (the desktop's default output); without an output it stays
// silent and makes no effect at all.
//
// A user's WAV file is read when it is chosen (choose()) for one of the
// slots, off the window's thread, once (chosensound::read): its header is
// checked and, where the player has an output, a plain PCM copy of its
// samples is written from the same opened file into a private temporary
// folder that goes with the player. The slot then holds that copy and its
// effect, and the file plays the copy: what was checked, never the file
// again. A slot holds only the sound it plays now: its copy and effect go
// when it takes another sound or silence. Both slots may hold the same
// file, each its own copy, so that either may change while the other plays
// on; while both hold it, the file plays the copy taken last. A player
// that goes tells the read it is doing to stop and does not wait for it:
// the folder goes with the player, and the read ends on its own and drops
// its copy.

#include "mediacheck.h"
#include "newestchoice.h"
#include "sounddevice.h"

#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <map>
#include <memory>

class QTemporaryDir;

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString &file) = 0;
};

class SoundPlayer : public QObject, public SoundOutput
{
    Q_OBJECT
public:
    // Plays through sounddevice::make().
    explicit SoundPlayer(QObject *parent = nullptr);
    explicit SoundPlayer(std::unique_ptr<SoundDevice> device, QObject *parent = nullptr);
    ~SoundPlayer() override;

    void play(const QString &file) override;

    // True when the sounds can reach an audio output (the device is asked
    // once, on first use).
    bool hasOutput() const;

    // The file that stands for "no sound": requests for it play nothing.
    static QString silenceFile();

    // What a user's sound is chosen for: each has its own reads, and a newer
    // choice for one wins over an older one still being read.
    static constexpr int slotCount = 2;

    // Reads the user's WAV `file`, chosen for `slot`, off the calling thread
    // (chosensound::read, with a copy where the player has an output). Then
    // `done` runs on the player's thread with what its header says (or
    // NotCopied where the player has an output and the copy could not be
    // written), unless `slot` was chosen again or cancelled meanwhile. A
    // usable file is what `slot` holds from then on, and it plays from the
    // copy of this read; what the slot held before goes, with its copy. A
    // refused one changes nothing.
    void choose(int slot, const QString &file, std::function<void(const mediacheck::WaveLayout &)> done);
    // Silence chosen for `slot`: the read under way for it stops, its result
    // is dropped, and the sound the slot held goes, with its copy.
    void cancel(int slot);

private:
    using Effect = SoundDevice::Effect;

    // A user's sound that a slot holds: its file and the effect that plays
    // the copy of it.
    struct Held
    {
        QString file;
        std::unique_ptr<Effect> effect;
        quint64 taken = 0; // when it was taken, counted in takes
    };

    Effect *effectFor(const QString &file);
    // `slot` holds `file`, played from `copy`; nothing where `copy` is
    // empty (no output).
    void take(int slot, const QString &file, const QString &copy);
    // Lets go of what `slot` holds: its effect, then its copy.
    void letGo(int slot);
    // The folder of the copies, made on first use; null where it cannot be.
    std::shared_ptr<QTemporaryDir> copiesFolder();

    std::unique_ptr<SoundDevice> m_device;
    mutable int m_hasOutput = -1; // -1 until asked
    // The supplied sounds' effects, one per resource.
    std::map<QString, std::unique_ptr<Effect>> m_effects;
    std::array<Held, slotCount> m_held;
    quint64 m_takes = 0;
    // Shared with the reads that write into it, which may outlive the player.
    std::shared_ptr<QTemporaryDir> m_copies;
    // The newest choice of each slot; a read that is no longer its slot's
    // newest stops at its next piece, and its result is dropped.
    newestchoice::Choices m_choices{slotCount};
};
