// Music and sound effects, each silent while the player has switched it off.
#pragma once

#include <string>

// The sounds the rules leave silent, played for feel: a button's tap, a katana's blow and its
// breaking, a creep bursting, the jingles of a won and a lost day, the title's tune, and the
// answers to the workshop's actions (forging, a rock breaking, a level gained, a room unlocked,
// a refused tap).
namespace sounds {
inline constexpr const char* tap = "sound/tap.wav";
inline constexpr const char* katanaHit = "sound/katana_hit.wav";
inline constexpr const char* katanaBreak = "sound/katana_break.wav";
inline constexpr const char* creepDeath = "sound/creep_death.wav";
inline constexpr const char* victory = "sound/victory.wav";
inline constexpr const char* defeat = "sound/defeat.wav";
inline constexpr const char* titleMusic = "sound/title.wav";
inline constexpr const char* forge = "sound/forge.wav";
inline constexpr const char* rockCrack = "sound/rock_crack.wav";
inline constexpr const char* levelUp = "sound/level_up.wav";
inline constexpr const char* unlock = "sound/unlock.wav";
inline constexpr const char* refusal = "sound/refusal.wav";
}  // namespace sounds

// The dungeon's tune, or another looping track.
void playMusic();
void playMusic(const std::string& file);
void playEffect(const std::string& file);
