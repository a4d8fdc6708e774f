/*
 * Checks the switches for music, sound effects, damage text and coin text through the stored
 * settings and the recorded audio calls.
 */
#include "game/services/Switches.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "game/services/Sound.h"
#include "tests/support/game_fixture.h"

namespace {

using testing_game::GameFixture;
using Items = std::vector<std::string>;

class SwitchesTest : public GameFixture {};

TEST_F(SwitchesTest, MusicSwitchStopsAtOnceButRestartsOnlyWhenAskedToPlay) {
  playMusic();
  toggleMusic();
  // A stored 1 means off; the music and sound keys hold 0 when switched back on.
  EXPECT_EQ(store->getInt("kmusic"), 1);
  playMusic();
  toggleMusic();
  EXPECT_EQ(store->getInt("kmusic"), 0);
  // The second playMusic() came while music was off and left no call, and switching back on
  // started nothing.
  EXPECT_EQ(audio.calls, (Items{"music loop sound/Misu.wav", "stop music"}));
  playMusic();
  EXPECT_EQ(audio.calls.back(), "music loop sound/Misu.wav");
}
TEST_F(SwitchesTest, SoundSwitchSilencesEffects) {
  playEffect("sound/a.wav");
  toggleSound();
  EXPECT_EQ(store->getInt("ksound"), 1);
  playEffect("sound/b.wav");
  toggleSound();
  EXPECT_EQ(store->getInt("ksound"), 0);
  playEffect("sound/c.wav");
  EXPECT_EQ(audio.calls, (Items{"effect sound/a.wav", "effect sound/c.wav"}));
}
TEST_F(SwitchesTest, TextSwitchesStartOnAndFlip) {
  toggleDamageText();
  toggleCoinText();
  // The default is the opposite of the expected value, so a key that was never written fails the
  // check.
  EXPECT_FALSE(store->getBool("kTextDame", true));
  EXPECT_FALSE(store->getBool("kTextCoin", true));
  toggleDamageText();
  EXPECT_TRUE(store->getBool("kTextDame", false));
  EXPECT_FALSE(store->getBool("kTextCoin", true));
}

}  // namespace
