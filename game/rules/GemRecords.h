// Gems: the stored gem record, the colour and level rolls, bonus values and texts, combining gems,
// and the rewrite of a katana record by a socketed gem.
#pragma once

#include <string>
#include <vector>

#include "game/rules/Dice.h"
#include "game/rules/KatanaRecord.h"

class GemRecords {
 public:
  // The run's instance, made on first use and gone with the run's context.
  static GemRecords& current();

  std::string createGem();
  std::string rollGem();
  int rollLevel(int colour);
  bool rollChance(float p);
  int bonus(int colour, int level);
  std::vector<int> bonuses(int colour, int level);
  // The katana with the gem's bonus added; the katana as it was (one log line) when the gem cannot be read.
  KatanaRecord bonuses(const std::string& gemId, const KatanaRecord& katana);
  std::string describe(int colour, int level);
  std::string combineGems(const std::vector<std::string>& kinds);

  // The starting chance of the next level roll for a colour. Consumes the pending combine bonus or the
  // tower's boss chance, as the roll does.
  float levelRollChance(int colour);
  // From level 1, every success of a roll with the chance adds a level and halves the chance.
  static int climbGemLevel(float chance, int maxLevel, Dice& dice);
  // The colour's highest level; 0 for a colour outside 0..6.
  static int maxLevel(int colour);

  static constexpr int colourCount = 7;

  int rolledColour = 0;
  int rolledLevel = 0;
  float combineBonus = 0.0f;
};
