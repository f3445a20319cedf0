#pragma once
// The end-of-key animations that the key-located effects panel offers: the
// four supplied animations with the size their 94 key movies take, their
// speed and their own sound; the three playing speeds; and the widths an
// uploaded animation is fitted to (mediacheck::fittedToWidth).

namespace keyanimations {

enum class Animation { AngryEmoticon, BirdsDancing, Butterfly, FireBall };

struct AnimationRow
{
    Animation animation;
    const char *file;
    int width;  // scaled size of the 94 key movies
    int height;
    // The speed of the key movies in percent; also the delay in
    // milliseconds before the typing game clears a judged entry.
    int explosionSpeed;
    const char *sound; // played with each explosion unless "Apply audio" is on
};

constexpr AnimationRow animations[] = {
    {Animation::AngryEmoticon, ":/new/prefix1/angryEmotion2.gif", 96, 60, 100, ":/new/prefix1/machineGun2.wav"},
    {Animation::BirdsDancing, ":/new/prefix1/birdsdance2.gif", 96, 60, 100, ":/new/prefix1/silence.wav"},
    {Animation::Butterfly, ":/new/prefix1/butterfly1.gif", 96, 76, 100, ":/new/prefix1/silence.wav"},
    // The fire ball is 96 x 96 itself.
    {Animation::FireBall, ":/new/prefix1/explodeAll2.gif", 96, 90, 300, ":/new/prefix1/explosion1.wav"},
};

const AnimationRow &animation(Animation which);

// Stands in for an uploaded animation when the dialog chose nothing.
constexpr const char *blankAnimation = ":/new/prefix1/blank.gif";
constexpr const char *silentSound = ":/new/prefix1/silence.wav";

// Widths an uploaded animation is fitted to: the preview label and the
// pulse label of a key.
constexpr int previewWidth = 54;
constexpr int pulseWidth = 96;

// The speed radios "Normal Speed", "Medium Speed" and "Fast Speed", in
// percent.
constexpr int speeds[] = {100, 200, 300};

} // namespace keyanimations
