/*
 * Forges katanas and keeps them as text records in the save store, beside the owned list, the
 * forged count and the picture library. Forging takes two calls: rollPicture yields an image path,
 * and addKatana derives power and stats from such a path. Later operations take an id, split its
 * record into fields, check the numbers they use and store the whole record again. These reads and
 * checks come before the first write, so a record that fails them leaves the store as it was.
 */
#include "game/rules/KatanaRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/rules/KatanaValues.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/RecordNumbers.h"
#include "game/save/Saturating.h"
#include "game/save/StoreKeys.h"

namespace {

constexpr const char* kTag = "KatanaRecords";

// Forging: luck L = 0.5 * power + 0.1 + day bonus; wood is tried with 95 - power - 2 * day bonus.
constexpr double kLuckPerPower = 0.5;
constexpr double kLuckBase = 0.1;
// With power 10 and no day bonus wood is tried at 85 percent; from power 95 on the chance is no
// longer positive and the roll is skipped.
constexpr double kWoodChanceBase = 95.0;
constexpr double kWoodChancePerDayBonus = 2.0;
// Power 100 without a day bonus gives L = 50.1, M = 17.535, a best chance of about 1.23 percent
// and B = 1.7535.
constexpr double kLuckShareAfterWood = 0.35;  // M = 0.35 * L
constexpr double kBestChancePerM = 0.05;
constexpr double kBestChanceBase = 0.35;
constexpr double kBestLuckShare = 0.1;  // B = 0.1 * M

// One step of a ladder of rolls: with base + offset percent, the number comes from [lo, hi].
struct Rung {
  double offset;
  int lo, hi;
};
struct Ladder {
  std::span<const Rung> rungs;
  int fallbackLo, fallbackHi;
};
// Rungs go from the highest numbers to the lowest, because the climb stops at the first success.
// With a luck of 5.1 the wood chances are 5.15, 20.65 and 40.65 percent.
constexpr Rung kWoodRungs[] = {{0.05, 25, 30}, {15.55, 20, 25}, {35.55, 10, 18}};
constexpr Rung kBestRungs[] = {{0.05, 25, 35}, {30.0, 15, 25}};
constexpr Rung kNormalRungs[] = {{0.05, 105, 115}, {2.5, 95, 105}, {15.5, 80, 95}, {35.5, 65, 85}};
constexpr Ladder kWoodLadder{kWoodRungs, 1, 10};
constexpr Ladder kBestLadder{kBestRungs, 1, 15};
constexpr Ladder kNormalLadder{kNormalRungs, 1, 65};

// Rolls rung by rung, so a later chance counts only once the earlier rungs have failed; if none
// succeeds, the number comes from the fallback range.
int climbLadder(const Ladder& ladder, double base, Dice& dice) {
  for (const Rung& rung : ladder.rungs) {
    if (dice.roll(static_cast<float>(base + rung.offset))) return dice.uniformInt(rung.lo, rung.hi);
  }
  return dice.uniformInt(ladder.fallbackLo, ladder.fallbackHi);
}

// Power by tier: normal 1.3 * N + 30, best 3 * N + 130, anything else N.
constexpr double kNormalPowerPerN = 1.3;
// normal/65 is worth 1.3 * 65 + 30 = 114.5, best/1 is worth 133 and wood/30 just 30.
constexpr double kNormalPowerBase = 30.0;
constexpr double kBestPowerPerN = 3.0;
constexpr double kBestPowerBase = 130.0;

// New katana: damage = r1 * (power + bonus) + 0.58 * D^2 + 3 * D, hp = r2 * (3 * power + 5 * bonus) + 8 *
// H^2, with r1 and r2 from [0.8, 1.35) and D, H the damage and hit-point upgrade levels.
constexpr double kStatRollLow = 0.8;
constexpr double kStatRollHigh = 1.35;
constexpr double kDamagePerUpgradeSquared = 0.58;
constexpr double kDamagePerUpgrade = 3.0;
constexpr double kHpPerPower = 3.0;
constexpr double kHpPerBonus = 5.0;
constexpr double kHpPerUpgradeSquared = 8.0;
constexpr int kCritDamageBase = 150;
constexpr int kCritDamagePerUpgrade = 10;
constexpr int kCritChanceBase = 10;
constexpr int kCritChancePerUpgrade = 5;

// Fields each operation needs. Socketing needs the effect's place, so a full record less the effect.
constexpr std::size_t kLevelUpFields = 8;
// A sale reads damage and hit points, at positions 3 and 4, so five fields are enough.
constexpr std::size_t kSellFields = 5;
constexpr std::size_t kSocketFields = KatanaField::effect;
constexpr std::size_t kGemFields = 6;
constexpr int kGemColourField = 5;

// The particle effect a katana takes from the colour of its first gem.
constexpr const char* kGemEffects[] = {
    "img/effect/red.plist",  "img/effect/green.plist",  "img/effect/pink.plist",   "img/effect/pp.plist",
    "img/effect/blue.plist", "img/effect/yellow.plist", "img/effect/orange.plist",
};
// Must equal the number of entries in kGemEffects: colours are checked against it before they
// index that table.
constexpr int kGemColours = 7;

}  // namespace

KatanaRecords& KatanaRecords::current() {
  return engine::Context::object<KatanaRecords>();
}

std::string KatanaRecords::rollPicture(float power) {
  return rollPictureFor(power, load(keys::dayForgeBonus), sharedDice());
}

// Tries wood, then best, and falls through to normal, so some picture results whatever the dice
// answer. More power makes wood less likely and raises the chances on the ladders.
std::string KatanaRecords::rollPictureFor(float power, int dayBonus, Dice& dice) {
  const double luck = kLuckPerPower * power + kLuckBase + dayBonus;
  const double woodChance = kWoodChanceBase - power - kWoodChancePerDayBonus * dayBonus;
  // The test for a positive chance comes first, so a skipped wood roll takes nothing from the
  // dice.
  if (woodChance > 0 && dice.roll(static_cast<float>(woodChance))) {
    return formatText("img/kata/wood/%d.png", climbLadder(kWoodLadder, luck, dice));
  }
  const double m = kLuckShareAfterWood * luck;
  if (dice.roll(static_cast<float>(kBestChancePerM * m + kBestChanceBase))) {
    return formatText("img/kata/best/%d.png", climbLadder(kBestLadder, kBestLuckShare * m, dice));
  }
  return formatText("img/kata/normal/%d.png", climbLadder(kNormalLadder, m, dice));
}

float KatanaRecords::powerOfImage(const std::string& image) {
  // Cutting at the first dot drops the extension; the last path part is then the number and the
  // folder before it the tier. "img/kata/best/12.png" gives 3 * 12 + 130 = 166.
  const std::vector<std::string> pieces = splitList(image, '.');
  if (pieces.empty()) return 0.0f;
  const std::vector<std::string> parts = splitList(pieces.front(), '/');
  if (parts.empty()) return 0.0f;
  // A name that yields no number counts as 0, which still leaves the tier's base: 30 for normal,
  // 130 for best.
  const int n = parseLeadingInt(parts.back()).value_or(0);
  const std::string tier = parts.size() >= 2 ? parts[parts.size() - 2] : "";
  if (tier == "normal") return static_cast<float>(kNormalPowerPerN * n + kNormalPowerBase);
  if (tier == "best") return static_cast<float>(kBestPowerPerN * n + kBestPowerBase);
  return static_cast<float>(n);
}

// The result tells whether the picture is new to the library, not whether the katana was made: a
// known picture still gives a stored, owned katana.
bool KatanaRecords::addKatana(int bonus, const std::string& image) {
  SaveStore& store = currentSaveStore();
  engine::Random& random = *engine::Context::current().random;
  const int number = nextRecordNumber(keys::katanasForged, "Kt%d");
  const float power = powerOfImage(image);
  const double r1 = random.uniformReal(kStatRollLow, kStatRollHigh);
  const double r2 = random.uniformReal(kStatRollLow, kStatRollHigh);
  const double upDame = load(keys::upgradeDamage);
  const double upHp = load(keys::upgradeHp);
  // With power 114.5, bonus 10, damage upgrade 2 and r1 = 1 this is 124.5 + 2.32 + 6 = 132.82,
  // stored as 133.
  const double damage =
      r1 * (power + bonus) + kDamagePerUpgradeSquared * upDame * upDame + kDamagePerUpgrade * upDame;
  const double hp = r2 * (kHpPerPower * power + kHpPerBonus * bonus) + kHpPerUpgradeSquared * upHp * upHp;
  // In doubles: a damaged upgrade level must not overflow the critical values.
  const int critDamage =
      saturated(kCritDamageBase + static_cast<double>(kCritDamagePerUpgrade) * load(keys::upgradeCritDamage));
  const int critChance =
      saturated(kCritChanceBase + static_cast<double>(kCritChancePerUpgrade) * load(keys::upgradeCritChance));

  const std::string id = formatText("Kt%d", number);
  // Values stand in KatanaField order. Hit points are written twice, as current and as maximum;
  // gems "0" means none, and -1 fills the effect's place until a gem is socketed.
  store.setString(id,
                  formatText("Kt%d|Katana %d|%s|%.0f|%.0f|%.0f|%d|%.0f|%d|%s|%d|%d|%d|%d", number, number,
                             image.c_str(), damage, hp, hp, 1, power, 0, "0", 1, critDamage, critChance, -1));
  save(keys::katanasForged, number);
  appendToList(keys::ownedKatanas.name, id);
  return addToLibrary(image);
}

// Keeps the library sorted and free of repeats; false means the picture was already listed and
// nothing was written.
bool KatanaRecords::addToLibrary(const std::string& image) {
  const std::string library = load(keys::library);
  if (library.empty()) {
    save(keys::library, image);
    return true;
  }
  std::vector<std::string> images = splitList(library);
  if (std::find(images.begin(), images.end(), image) != images.end()) return false;
  images.push_back(image);
  // Text order puts "10.png" before "2.png"; libraryCells does the ordering by number for display.
  std::sort(images.begin(), images.end());  // std::string orders by unsigned bytes
  save(keys::library, joinList(images));
  return true;
}

// Checks that the five numbers parse but returns the fields as text. A record that ends just
// before the effect is accepted, so callers must check the size before reading that field.
std::optional<std::vector<std::string>> KatanaRecords::readShown(const std::string& id,
                                                                 std::string_view operation) {
  auto fields = readStoredRecord(kTag, operation, id, kSocketFields);
  if (!fields) return std::nullopt;
  const auto numbers = readIntFields(
      *fields,
      {KatanaField::damage, KatanaField::hp, KatanaField::maxHp, KatanaField::level, KatanaField::power},
      kTag, operation, id);
  if (!numbers) return std::nullopt;
  return fields;
}

// The gains are worked out from the level before the raise. Power 100, level 2, damage 50 and 40
// hit points become, after one level, damage 50 + 35 + 2 = 87 and hit points 40 + 150 + 10 = 200.
void KatanaRecords::levelUp(int levels, const std::string& id) {
  constexpr const char* op = "KataLvlUp";
  auto fields = readStoredRecord(kTag, op, id, kLevelUpFields);
  if (!fields) return;
  const auto values = readIntFields(
      *fields, {KatanaField::level, KatanaField::power, KatanaField::damage, KatanaField::hp}, kTag, op, id);
  if (!values) return;
  // The values follow the order of the positions requested above, not the order of the record. As
  // doubles, their sums cannot overflow an int.
  const double level = (*values)[0], power = (*values)[1], damage = (*values)[2], hp = (*values)[3];

  // Numbers past the 32-bit range stop at its end, so the record stays readable.
  auto capped = [](double value) { return formatText("%d", saturated(std::nearbyint(value))); };
  (*fields)[KatanaField::damage] = capped(damage + levelDamageGain(power, level));
  const std::string repaired = capped(hp + levelHpGain(power, level));
  (*fields)[KatanaField::hp] = repaired;
  (*fields)[KatanaField::maxHp] = repaired;
  (*fields)[KatanaField::level] = capped(level + levels);
  currentSaveStore().setString(id, joinList(*fields));
}

// The first field doubles as the store key, so it must hold the id of the record that is to be
// replaced.
void KatanaRecords::rewrite(const std::vector<std::string>& fields) {
  if (fields.empty() || fields.front().empty()) {
    engine::logLine(engine::LogLevel::Warning, kTag, "EditKAta: a record without an id; nothing changed");
    return;
  }
  currentSaveStore().setString(fields.front(), joinList(fields));
}

// Credits the coins, blanks the record and takes the id off the owned list. The library is not
// touched, so a sold katana's picture stays collected.
bool KatanaRecords::sellKatana(const std::string& id, bool doubled) {
  constexpr const char* op = "deleteKAta";
  const auto fields = readStoredRecord(kTag, op, id, kSellFields);
  if (!fields) return false;
  const auto values = readIntFields(*fields, {KatanaField::hp, KatanaField::damage}, kTag, op, id);
  if (!values) return false;

  SaveStore& store = currentSaveStore();
  // The sum is formed in double and then limited to the int range. 200 hit points and 87 damage
  // return 60 + 47.85 = 107.85 coins, twice that when doubled.
  save(keys::coins, saturated(load(keys::coins) + saleValue((*values)[0], (*values)[1], doubled)));
  store.setString(id, "");
  std::vector<std::string> owned = splitList(load(keys::ownedKatanas));
  // Removes every occurrence of the id, and blank items along with it.
  std::erase_if(owned, [&](const std::string& item) { return item.empty() || item == id; });
  save(keys::ownedKatanas, joinList(owned));
  return true;
}

// The caller's fields change only after the last check has passed, so on false they are as they
// came in.
bool KatanaRecords::completeEffect(std::vector<std::string>& fields) {
  // Exactly 13 fields means the effect is absent; a longer record already has one, even if it is
  // -1.
  if (fields.size() != kSocketFields || fields[KatanaField::gems] == "0") return false;
  constexpr const char* op = "createLaKata";
  // Gem ids are joined with '-' in the order they were socketed, so the front one decides the
  // effect. An id must not contain '-' itself.
  const std::vector<std::string> gems = splitList(fields[KatanaField::gems], '-');
  if (gems.empty()) return false;
  const std::string& firstGem = gems.front();
  const auto gem = readStoredRecord(kTag, op, firstGem, kGemFields);
  if (!gem) return false;
  const auto colour = readIntFields(*gem, {kGemColourField}, kTag, op, firstGem);
  if (!colour) return false;
  if ((*colour)[0] < 0 || (*colour)[0] >= kGemColours) {
    logBadRecord(kTag, op, firstGem, formatText("has colour %d", (*colour)[0]));
    return false;
  }
  fields.push_back(kGemEffects[(*colour)[0]]);
  rewrite(fields);
  return true;
}

// Both records are read and the colour is checked before the katana changes. The gem's own record
// is left alone.
void KatanaRecords::socketGem(const std::string& kataId, const std::string& gemId) {
  constexpr const char* op = "addGemToKata";
  auto kata = readStoredRecord(kTag, op, kataId, kSocketFields);
  if (!kata) return;
  const auto gem = readStoredRecord(kTag, op, gemId, kGemFields);
  if (!gem) return;
  const auto colour = readIntFields(*gem, {kGemColourField}, kTag, op, gemId);
  if (!colour) return;
  if ((*colour)[0] < 0 || (*colour)[0] >= kGemColours) {
    logBadRecord(kTag, op, gemId, formatText("has colour %d", (*colour)[0]));
    return;
  }

  // This reference points into the field vector. The push_back below may move the strings, so gems
  // must be assigned before it and not used after it.
  std::string& gems = (*kata)[KatanaField::gems];
  if (gems == "0") {
    gems = gemId;
    const std::string effect = kGemEffects[(*colour)[0]];
    // A 13-field record has no effect position to assign to, so the effect is appended; otherwise
    // the -1 or older value is overwritten.
    if (kata->size() == kSocketFields) {
      kata->push_back(effect);
    } else {
      (*kata)[KatanaField::effect] = effect;
    }
  } else {
    // Further gems extend the list, as in "A" to "A-B", and leave the effect of the first one in
    // place.
    gems = formatText("%s-%s", gems.c_str(), gemId.c_str());
  }
  rewrite(*kata);
}
