// Gems: the stored gem record, the colour and level rolls, bonus values and texts, combining gems,
// and the rewrite of a katana record by a socketed gem.
#pragma once

#include <string>
#include <vector>

#include "game/FastCode.h"

class GemDAO {
 public:
  static GemDAO* getInstance();

  std::string getNewGems();
  std::string getRdGemSrc();
  int getNewGemeRare(int colour);
  bool getranDomPer(float p);
  int getBonusGem(int colour, int level);
  std::vector<int> getBonusGemtoList(int colour, int level);
  std::vector<std::string> getBonusGemtoList(const std::string& gemId,
                                             const std::vector<std::string>& fields);
  std::string getGemString(int colour, int level);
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

 private:
  GemDAO() = default;
};
