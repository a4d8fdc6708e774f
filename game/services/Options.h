// The player's options, on every platform and kept in the save: large text, reduced motion,
// colour-blind-friendly colours and one volume for all sound. Whatever they change reads them
// here.
#pragma once

namespace options {

// Large text: labels are made this much larger; frames still fit them.
inline constexpr float kLargeTextScale = 1.25f;
inline constexpr int kVolumeStep = 25;

bool largeText();
bool reduceMotion();
bool clearColours();
int volume();  // percent

void setLargeText(bool on);
void setReduceMotion(bool on);
void setClearColours(bool on);
// Stored within 0..100 and applied to the sound at once.
void setVolume(int percent);
// Hands the stored volume to the sound (at launch).
void applyVolume();
// The next volume of the options page's steps: 100, 0, 25, 50, 75, 100, ...
int nextVolume(int percent);

// A label's point size as the text-size option shows it.
float textSize(float size);

}  // namespace options
