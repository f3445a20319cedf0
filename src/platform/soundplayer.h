#pragma once
// Plays the keystroke and effect sounds.
//
// The game asks for a sound by its file (a resource path such as
// ":/new/prefix1/typewriter.wav" or a WAV file the user chose). The player
// keeps one loaded effect per file, so a sound that plays on every keystroke
// starts without delay and no objects pile up. Without an audio device it
// stays silent.
//
// A user's WAV file that holds PCM the effects play, but in a form they
// refuse (an extensible header, a pad byte after a chunk of odd size; see
// mediacheck::waveLayout), plays from a plain PCM copy of the same samples.
// The copies are written off the window's thread into a private temporary
// folder that goes with the player; the user's file is only read.

#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <memory>

class QSoundEffect;
class QTemporaryDir;

class SoundOutput
{
public:
    virtual ~SoundOutput() = default;
    virtual void play(const QString &file) = 0;
    // Gets `file` ready, so that its first play() is heard (a sound the
    // user has just chosen).
    virtual void prepare(const QString &file) { Q_UNUSED(file) }
};

class SoundPlayer : public QObject, public SoundOutput
{
    Q_OBJECT
public:
    explicit SoundPlayer(QObject *parent = nullptr);
    ~SoundPlayer() override;

    void play(const QString &file) override;
    void prepare(const QString &file) override;

    // True when the sounds can reach an audio output: the desktop has a
    // default output device (found once, quietly).
    bool hasOutput() const;

    // The file that stands for "no sound": requests for it play nothing.
    static QString silenceFile();

    // The file an effect plays for the WAV `file`: the file itself where the
    // effects play it as it is, or else a plain PCM copy written into
    // `folder`. Empty when the file holds no sound the effects play, or the
    // copy cannot be written. Reads the file: not for the window's thread.
    static QString playableWave(const QString &file, const QString &folder);

private:
    QSoundEffect *effectFor(const QString &file);

    mutable int m_hasOutput = -1; // -1 until asked
    QHash<QString, QSoundEffect *> m_effects;
    std::unique_ptr<QTemporaryDir> m_copies; // made on the first copy
    QThreadPool m_copying;
};
