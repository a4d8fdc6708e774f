/*
 * Forges katanas and changes their stored records. A forging power is rolled into a picture path,
 * and that path alone later yields the base power from which addKatana works out a new record, so
 * folder names and numbers carry game values. Later changes read the record by id, alter the
 * values and store it again; when a record cannot be read they stop before storing anything. The
 * counter of forged katanas, the owned list and the picture library are separate store entries
 * that must be kept in step with the records.
 */
#include "game/rules/KatanaRecords.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/rules/GemRecord.h"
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
constexpr double kWoodChanceBase = 95.0;
constexpr double kWoodChancePerDayBonus = 2.0;
constexpr double kLuckShareAfterWood = 0.35;  // M = 0.35 * L
constexpr double kBestChancePerM = 0.05;
constexpr double kBestChanceBase = 0.35;
constexpr double kBestLuckShare = 0.1;  // B = 0.1 * M

// One step of a ladder of rolls: with base + offset percent, the number comes from [lo, hi].
struct Rung {
  double offset;
  int lo, hi;
};
// Rungs are tried from first to last, and when none succeeds the number comes from the fallback
// range. The tables therefore put the highest numbers first, with the smallest offsets.
struct Ladder {
  std::span<const Rung> rungs;
  int fallbackLo, fallbackHi;
};
constexpr Rung kWoodRungs[] = {{0.05, 25, 30}, {15.55, 20, 25}, {35.55, 10, 18}};
constexpr Rung kBestRungs[] = {{0.05, 25, 35}, {30.0, 15, 25}};
constexpr Rung kNormalRungs[] = {{0.05, 105, 115}, {2.5, 95, 105}, {15.5, 80, 95}, {35.5, 65, 85}};
constexpr Ladder kWoodLadder{kWoodRungs, 1, 10};
constexpr Ladder kBestLadder{kBestRungs, 1, 15};
constexpr Ladder kNormalLadder{kNormalRungs, 1, 65};

int climbLadder(const Ladder& ladder, double base, Dice& dice) {
  for (const Rung& rung : ladder.rungs) {
    if (dice.roll(static_cast<float>(base + rung.offset))) return dice.uniformInt(rung.lo, rung.hi);
  }
  return dice.uniformInt(ladder.fallbackLo, ladder.fallbackHi);
}

// Power by tier: normal 1.3 * N + 30, best 3 * N + 130, anything else N.
constexpr double kNormalPowerPerN = 1.3;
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

// The particle effect a katana takes from the colour of its first gem.
constexpr const char* kGemEffects[] = {
    "img/effect/red.plist",  "img/effect/green.plist",  "img/effect/pink.plist",   "img/effect/pp.plist",
    "img/effect/blue.plist", "img/effect/yellow.plist", "img/effect/orange.plist",
};
// Must equal the number of entries in kGemEffects, since effectOfGem checks a colour against it
// before indexing the table. The entries stand in the order of the gem colours 0 to 6.
constexpr int kGemColours = 7;

}  // namespace

KatanaRecords& KatanaRecords::current() {
  return engine::Context::object<KatanaRecords>();
}

std::string KatanaRecords::rollPicture(float power) {
  return rollPictureFor(power, load(keys::dayForgeBonus), sharedDice());
}

// Tries wood first, then best, and falls back to normal. Power 10 without a day bonus gives luck
// 5.1 and a wood chance of 85; if that fails, m is 1.785 and best is tried at about 0.44 percent.
// More power or day bonus lowers the wood chance, and from power 95 on wood is not rolled at all.
std::string KatanaRecords::rollPictureFor(float power, int dayBonus, Dice& dice) {
  const double luck = kLuckPerPower * power + kLuckBase + dayBonus;
  const double woodChance = kWoodChanceBase - power - kWoodChancePerDayBonus * dayBonus;
  if (woodChance > 0 && dice.roll(static_cast<float>(woodChance))) {
    return formatText("img/kata/wood/%d.png", climbLadder(kWoodLadder, luck, dice));
  }
  const double m = kLuckShareAfterWood * luck;
  if (dice.roll(static_cast<float>(kBestChancePerM * m + kBestChanceBase))) {
    return formatText("img/kata/best/%d.png", climbLadder(kBestLadder, kBestLuckShare * m, dice));
  }
  return formatText("img/kata/normal/%d.png", climbLadder(kNormalLadder, m, dice));
}

// Takes the text before the first point and reads its last two path parts as tier and number.
// "img/kata/best/12.png" gives 3 * 12 + 130 = 166, the same number under normal gives 45.6 and
// under wood 12. A last part without a number counts as 0, so a normal picture would still give
// 30.
float KatanaRecords::powerOfImage(const std::string& image) {
  const std::vector<std::string> pieces = splitList(image, '.');
  if (pieces.empty()) return 0.0f;
  const std::vector<std::string> parts = splitList(pieces.front(), '/');
  if (parts.empty()) return 0.0f;
  const int n = parseLeadingInt(parts.back()).value_or(0);
  const std::string tier = parts.size() >= 2 ? parts[parts.size() - 2] : "";
  if (tier == "normal") return static_cast<float>(kNormalPowerPerN * n + kNormalPowerBase);
  if (tier == "best") return static_cast<float>(kBestPowerPerN * n + kBestPowerBase);
  return static_cast<float>(n);
}

// Returns whether the picture is new to the library, not whether the katana was made. Level and
// speed keep the record's defaults of 1. At damage upgrade level 10 the upgrades add 0.58 * 100 +
// 3 * 10 = 88 to the rolled damage.
bool KatanaRecords::addKatana(int bonus, const std::string& image) {
  engine::Random& random = *engine::Context::current().random;
  const int number = nextRecordNumber(keys::katanasForged, "Kt%d");
  const float power = powerOfImage(image);
  const double r1 = random.uniformReal(kStatRollLow, kStatRollHigh);
  const double r2 = random.uniformReal(kStatRollLow, kStatRollHigh);
  const double upDame = load(keys::upgradeDamage);
  const double upHp = load(keys::upgradeHp);
  const double damage =
      r1 * (power + bonus) + kDamagePerUpgradeSquared * upDame * upDame + kDamagePerUpgrade * upDame;
  const double hp = r2 * (kHpPerPower * power + kHpPerBonus * bonus) + kHpPerUpgradeSquared * upHp * upHp;
  // In doubles: a damaged upgrade level must not overflow the critical values.
  const int critDamage =
      saturated(kCritDamageBase + static_cast<double>(kCritDamagePerUpgrade) * load(keys::upgradeCritDamage));
  const int critChance =
      saturated(kCritChanceBase + static_cast<double>(kCritChancePerUpgrade) * load(keys::upgradeCritChance));

  KatanaRecord katana;
  katana.id = formatText("Kt%d", number);
  katana.name = formatText("Katana %d", number);
  katana.image = image;
  // Rounded as the printed record always was: to the nearest, halves to even.
  katana.damage = saturated(std::nearbyint(damage));
  katana.hp = saturated(std::nearbyint(hp));
  katana.maxHp = katana.hp;
  katana.power = saturated(std::nearbyint(power));
  katana.critDamage = critDamage;
  katana.critChance = critChance;
  // Present but none: completeEffect leaves such a record alone, and socketGem replaces the value
  // with the first gem's effect.
  katana.effect = "-1";
  // The record is stored before the counter and the owned list take it up, so the list does not
  // name a katana that has no record yet.
  katana.write();
  save(keys::katanasForged, number);
  appendToList(keys::ownedKatanas.name, katana.id);
  return addToLibrary(image);
}

// Keeps one entry per picture, in text order rather than by number: "10.png" sorts before "9.png"
// in the same folder. False means the picture was already there and nothing was saved.
bool KatanaRecords::addToLibrary(const std::string& image) {
  const std::string library = load(keys::library);
  if (library.empty()) {
    save(keys::library, image);
    return true;
  }
  std::vector<std::string> images = splitList(library);
  if (std::find(images.begin(), images.end(), image) != images.end()) return false;
  images.push_back(image);
  std::sort(images.begin(), images.end());  // std::string orders by unsigned bytes
  save(keys::library, joinList(images));
  return true;
}

// Takes no coins. The gains come from the power and level before the rise: power 60 at level 4
// adds 25 damage and 110 hit points. Current hit points end up equal to the maximum.
void KatanaRecords::levelUp(int levels, const std::string& id) {
  std::optional<KatanaRecord> katana = KatanaRecord::read(id, "levelling up");
  if (!katana) return;
  // Held as doubles so that level + levels cannot overflow before capped limits it.
  const double level = katana->level, power = katana->power;
  // Numbers past the 32-bit range stop at its end, so the record stays readable.
  auto capped = [](double value) { return saturated(std::nearbyint(value)); };
  katana->damage = capped(katana->damage + levelDamageGain(power, level));
  katana->hp = capped(katana->hp + levelHpGain(power, level));
  katana->maxHp = katana->hp;
  katana->level = capped(level + levels);
  katana->write();
}

void KatanaRecords::rewrite(const KatanaRecord& katana) {
  if (katana.id.empty()) {
    engine::logLine(engine::LogLevel::Warning, kTag,
                    "rewriting a katana: a record without an id; nothing changed");
    return;
  }
  katana.write();
}

bool KatanaRecords::sellKatana(const std::string& id, bool doubled) {
  const std::optional<KatanaRecord> katana = KatanaRecord::read(id, "selling a katana");
  if (!katana) return false;
  SaveStore& store = currentSaveStore();
  // The sum is made in double and then limited, so a large balance stops at the end of the range
  // instead of wrapping. With 200 hit points and 100 damage the sale brings 60 + 55 = 115, or 230
  // doubled.
  save(keys::coins, saturated(load(keys::coins) + saleValue(katana->hp, katana->damage, doubled)));
  store.setString(id, "");
  std::vector<std::string> owned = splitList(load(keys::ownedKatanas));
  // Removes every occurrence of the id, and empty entries along with it.
  std::erase_if(owned, [&](const std::string& item) { return item.empty() || item == id; });
  save(keys::ownedKatanas, joinList(owned));
  return true;
}

namespace {

// The effect a gem gives the katana it is the first of, or nothing (one log line) when the gem cannot
// be read or has no colour.
std::optional<std::string> effectOfGem(const std::string& gemId, std::string_view operation) {
  const std::optional<GemRecord> gem = GemRecord::read(gemId, operation);
  if (!gem) return std::nullopt;
  if (gem->colour < 0 || gem->colour >= kGemColours) {
    logBadRecord(kTag, operation, gemId, formatText("has colour %d", gem->colour));
    return std::nullopt;
  }
  return kGemEffects[gem->colour];
}

}  // namespace

bool KatanaRecords::completeEffect(KatanaRecord& katana) {
  if (katana.effect || katana.gems.empty()) return false;
  const std::optional<std::string> effect = effectOfGem(katana.gems.front(), "completing a katana's effect");
  if (!effect) return false;
  // The caller's record changes together with the stored one, so it need not be read again.
  katana.effect = *effect;
  rewrite(katana);
  return true;
}

// Reads both records before changing anything, so a bad gem leaves the katana untouched. The gem's
// bonus is not added to the katana's values here.
std::optional<KatanaRecord> KatanaRecords::socketGem(const std::string& katanaId, const std::string& gemId) {
  constexpr const char* op = "socketing a gem";
  std::optional<KatanaRecord> katana = KatanaRecord::read(katanaId, op);
  if (!katana) return std::nullopt;
  const std::optional<std::string> effect = effectOfGem(gemId, op);
  if (!effect) return std::nullopt;
  // Only the first gem sets the effect; later gems leave it as it is, even when it is missing,
  // which is the case completeEffect handles.
  if (katana->gems.empty()) katana->effect = *effect;
  katana->gems.push_back(gemId);
  rewrite(*katana);
  return katana;
}
