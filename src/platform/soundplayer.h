#pragma once
// Plays the keystroke and effect sounds.
//
// The game asks for a sound by its file (a resource path such as
// ":/new/prefix1/typewriter.wav" or a WAV file the user chose). The player
// keeps one loaded effect per file, so a sound that plays on every keystroke
// starts without delay and no objects pile up. Without an audio device it
// stays silent.

#include <QHash>
#include <QObject>
#include <QString>

class QSoundEffect;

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
    explicit SoundPlayer(QObject *parent = nullptr);

    void play(const QString &file) override;

    // True when the sounds can reach an audio output: the desktop has a
    // default output device (found once, quietly).
    bool hasOutput() const;

    // The file that stands for "no sound": requests for it play nothing.
    static QString silenceFile();

private:
    QSoundEffect *effectFor(const QString &file);

    mutable int m_hasOutput = -1; // -1 until asked
    QHash<QString, QSoundEffect *> m_effects;
};
