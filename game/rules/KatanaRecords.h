// Katana records: forging a picture, creating, levelling, rewriting, selling and socketing katanas,
// and the library of every katana picture ever forged.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/rules/Dice.h"
#include "game/rules/KatanaRecord.h"

class KatanaRecords {
 public:
  // The run's instance, made on first use and gone with the run's context.
  static KatanaRecords& current();

  std::string rollPicture(float power);
  bool addKatana(int bonus, const std::string& image);
  void levelUp(int levels, const std::string& id);
  // Stores the record under its id; a record without an id is refused with one log line.
  void rewrite(const KatanaRecord& katana);
  // False, with one log line and nothing changed, when the record cannot be read.
  bool sellKatana(const std::string& id, bool doubled);
  // The katana's record with the gem socketed, as stored; nothing (one log line, nothing changed) when
  // either record cannot be read.
  std::optional<KatanaRecord> socketGem(const std::string& katanaId, const std::string& gemId);
  // A record written before the effect field existed gets its first gem's effect as that field and
  // is stored again; true when it was. A record without gems, or whose first gem cannot be read
  // (one log line), is left as it is.
  bool completeEffect(KatanaRecord& katana);

  // The forging roll for a forging power and a day-of-week bonus, answered by dice.
  static std::string rollPictureFor(float power, int dayBonus, Dice& dice);
  // The base value of a katana picture, from its tier folder and its number.
  static float powerOfImage(const std::string& image);

 private:
  bool addToLibrary(const std::string& image);
};
