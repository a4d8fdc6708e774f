// Katana records: forging a picture, creating, levelling, rewriting, selling and socketing katanas,
// and the library of every katana picture ever forged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/Dice.h"

// Field positions of a katana record.
struct KatanaField {
  static constexpr int id = 0;
  static constexpr int name = 1;
  static constexpr int image = 2;
  static constexpr int damage = 3;
  static constexpr int hp = 4;
  static constexpr int maxHp = 5;
  static constexpr int level = 6;
  static constexpr int power = 7;
  static constexpr int gems = 9;
  static constexpr int speed = 10;
  static constexpr int critDamage = 11;
  static constexpr int critChance = 12;
  static constexpr int effect = 13;
  static constexpr int count = 14;
};

class KatanaRecords {
 public:
  // The run's instance, made on first use and gone with the run's context.
  static KatanaRecords& current();

  std::string rollPicture(float power);
  bool addKatana(int bonus, const std::string& image);
  void levelUp(int levels, const std::string& id);
  void rewrite(const std::vector<std::string>& fields);
  // False, with one log line and nothing changed, when the record cannot be read.
  bool sellKatana(const std::string& id, bool doubled);
  void socketGem(const std::string& kataId, const std::string& gemId);
  // A record written before the effect field existed gets its first gem's effect as that field and
  // is stored again; true when it was. A record without gems, or whose first gem cannot be read
  // (one log line), is left as it is.
  bool completeEffect(std::vector<std::string>& fields);

  // A katana's record split into fields, for showing it: nothing (with one log line naming the key)
  // when the record is missing, has fewer fields than the effect's place, or a number is not one.
  static std::optional<std::vector<std::string>> readShown(const std::string& id, std::string_view operation);

  // The forging roll for a forging power and a day-of-week bonus, answered by dice.
  static std::string rollPictureFor(float power, int dayBonus, Dice& dice);
  // The base value of a katana picture, from its tier folder and its number.
  static float powerOfImage(const std::string& image);

 private:
  bool addToLibrary(const std::string& image);
};
