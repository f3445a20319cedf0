#pragma once
// Plays the keystroke and effect sounds.
//
// The game asks for a sound by its file (a resource path such as
// ":/new/prefix1/typewriter.wav" or a WAV file the user chose). The player
// keeps one loaded effect per file, so a sound that plays on every keystroke
// starts without delay and no objects pile up. Without an audio device it
// stays silent.
//
// A user's WAV file plays from a plain PCM copy of its samples, checked as
// it is read (mediacheck::waveLayout, within mediacheck::maxSoundBytes):
// the effects then play what was checked, and a file changed on disk later
// does not reach them. The copy also plays PCM in a form the effects refuse
// (an extensible header, a pad byte after a chunk of odd size). The copies
// are written off the window's thread, a piece at a time, into a private
// temporary folder that goes with the player; a player that goes stops the
// copy it is writing. The user's file is only read, once each time it is
// chosen (prepare()).

#include <QHash>
#include <QObject>
#include <QString>
#include <QThreadPool>

#include <atomic>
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

    // The file an effect plays for the WAV `file`: a plain PCM copy of its
    // samples written into `folder`. Empty when the file holds no sound the
    // effects play, the copy cannot be written, or `stop` is set before it
    // is done (checked between pieces of a megabyte); no part of a copy is
    // left then. Reads the file: not for the window's thread.
    static QString playableWave(const QString &file, const QString &folder, const std::atomic<bool> &stop);

private:
    QSoundEffect *effectFor(const QString &file);
    // Lets go of `file`'s effect and of the copy it plays.
    void dropEffect(const QString &file);

    mutable int m_hasOutput = -1; // -1 until asked
    QHash<QString, QSoundEffect *> m_effects;
    std::unique_ptr<QTemporaryDir> m_copies; // made on the first copy
    std::atomic<bool> m_stopCopying{false};
    QThreadPool m_copying;
};
