// The sounds: which sound every keystroke plays (one of the supplied WAV
// files, a WAV file of the user's, or none) and the user's own effect sound
// for the key pulses and explosions. The keyboard and the effects play what
// is chosen here through the sound output.
#include "zorimel_media.h"

#include "filechooser.h"
#include "mediacheck.h"
#include "soundplayer.h"

namespace {

struct KeystrokeSound
{
    QRadioButton *Ui::zorimel::*radio;
    const char *file;
};

// The supplied keystroke sounds, in the order their radios are tested.
const KeystrokeSound keystrokeSounds[] = {
    {&Ui::zorimel::audioTypewriter, ":/new/prefix1/typewriter.wav"},
    {&Ui::zorimel::audioExplosion, ":/new/prefix1/explosion1.wav"},
    {&Ui::zorimel::audioQuack, ":/new/prefix1/quack1.wav"},
    {&Ui::zorimel::audioBark, ":/new/prefix1/bark.wav"},
    {&Ui::zorimel::audioMeow, ":/new/prefix1/meow.wav"},
    {&Ui::zorimel::audioPhoton, ":/new/prefix1/photon.wav"},
    {&Ui::zorimel::audioPhoton2, ":/new/prefix1/photon2.wav"},
    {&Ui::zorimel::audioWhistle, ":/new/prefix1/whistle.wav"},
    {&Ui::zorimel::audioChime1, ":/new/prefix1/chime1.wav"},
    {&Ui::zorimel::audioBubble, ":/new/prefix1/bubble2.wav"},
    {&Ui::zorimel::audioMinigun, ":/new/prefix1/machineGun2.wav"},
};

const QString &soundFilter()
{
    static const QString filter = QStringLiteral("Audio(*wav)");
    return filter;
}

} // namespace

void zorimel::audio()
{
    for (const KeystrokeSound &sound : keystrokeSounds) {
        if ((ui->*sound.radio)->isChecked())
            sounds.keyPath = QLatin1String(sound.file);
    }
    if (ui->useUploadedAudio->isChecked())
        sounds.keyPath = sounds.uploadedKey.first();
    if (ui->audioNone->isChecked())
        sounds.keyPath.clear();
}

// A sound of the user's goes into the list and the path once the player has
// read it, and its follow-up control becomes available and checked (no
// click runs: the path is set already); it then plays from the player's copy
// of what was read, and the row's sound before goes, with its copy.
// Meanwhile the window answers, and the sound chosen before stays. A
// cancelled dialog chooses silence at once, and the row's sound goes; a file
// that is missing, no WAV sound, an empty one, one the player cannot play or
// one over the size limit is refused and changes nothing. The newest choice
// for a slot wins.
void zorimel::chooseOwnSound(SoundSlot slot, QWidget *panel, const QObject *row, QStringList &list, QString &path,
                             QAbstractButton *followUp)
{
    const auto take = [this, &list, &path, followUp](const QString &file) {
        list = QStringList{file};
        path = file;
        followUp->setEnabled(true);
        followUp->setChecked(true);
    };
    const QString file = filechooser::openFile(this, QString(), QString(), soundFilter());
    if (file.isEmpty()) {
        soundPlayer->cancel(slot);
        take(sounds.silencePath);
        return;
    }
    // A sound shares its panel's place of messages with the pictures'
    // rows, where only the newest choice speaks.
    const int choice = newMediaChoice(panel, row, true);
    showMediaMessage(panel, QString());
    soundPlayer->choose(slot, file, [this, panel, file, take, choice](const mediacheck::WaveLayout &layout) {
        const QString message = media::fileMessage(file, mediacheck::soundRefusal(layout));
        if (isNewestMediaChoice(panel, choice))
            showMediaMessage(panel, message);
        if (message.isEmpty())
            take(file);
    });
}

// The keystroke sound: "Uploaded".
void zorimel::openAudio_Function()
{
    chooseOwnSound(KeystrokeSoundSlot, ui->frameAudio, ui->openAudio, sounds.uploadedKey, sounds.keyPath, ui->useUploadedAudio);
}

// The effect sound of the pulses and explosions: "Apply audio".
void zorimel::openAudioPulse_Function()
{
    chooseOwnSound(EffectSoundSlot, ui->frameFinishedImages, ui->openAudioPulse, sounds.uploadedPulse, sounds.pulsePath,
                   ui->applyAudioToPulse);
}
