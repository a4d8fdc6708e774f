#include "game/rules/GemRecords.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "engine/core/context.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/rules/GemRecord.h"
#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/RecordNumbers.h"
#include "game/save/Saturating.h"
#include "game/save/StoreKeys.h"
#include "game/text/Languages.h"

namespace {

constexpr const char* kTag = "GemRecords";

struct GemColour {
  const char* imagePattern;
  int maxLevel;
  int bonusFactor;
  bool bonusSquared;  // bonus = factor * L^2 when set, factor * L otherwise
  const char* textKey;
  const char* textFormat;
};

// Red flat damage, green damage %, pink flat hit points, pp hit points %, blue speed %, yellow critical
// damage points, orange critical chance points. The pp text has its blank before the percent sign.
constexpr GemColour kColours[GemRecords::colourCount] = {
    {"img/gem/red/r%d.png", 10, 25, true, "dmBon", "%s: %d"},
    {"img/gem/green/g%d.png", 11, 10, false, "dmBon", "%s: %d%%"},
    {"img/gem/pink/p%d.png", 11, 80, true, "hpBon", "%s: %d"},
    {"img/gem/pp/pp%d.png", 8, 10, false, "hpBon", "%s: %d %%"},
    {"img/gem/blue/b%d.png", 8, 10, false, "speBon", "%s: %d%%"},
    {"img/gem/yellow/y%d.png", 10, 10, false, "critBon", "%s: %d"},
    {"img/gem/orange/or%d.png", 10, 5, false, "critPBon", "%s: %d%%"},
};
// Must keep the order of kColours: bonuses fills the slot at the gem's colour number, and the
// katana sums read it by these names.
enum BonusIndex { kRed, kGreen, kPink, kPp, kBlue, kYellow, kOrange };

bool validColour(int colour) {
  return colour >= 0 && colour < GemRecords::colourCount;
}

// Level roll: 2.5 per gem-chance level, 2 per mine level, the day bonus, and 100 / (25 - max level).
constexpr double kChancePerGemUpgrade = 2.5;
constexpr double kChancePerMineLevel = 2.0;
constexpr int kColourChanceDividend = 100;
constexpr int kColourChanceOffset = 25;
// A combined gem's roll gains 24 points per level consumed.
constexpr float kCombineBonusPerLevel = 24.0f;
// rollChance draws from [0.001, 100.0).
constexpr double kPerRollLow = 0.001;
constexpr double kPerRollSpan = 99.99900000001;

constexpr int kPercent = 100;
constexpr const char* kKindPrefix = "lb";

// Sends percentage rolls to rollChance, which has its own range and a strict comparison, instead
// of the shared dice's rollPercent. Integer draws still use the shared generator.
class PerDice final : public Dice {
 public:
  bool roll(float percent) override { return GemRecords::current().rollChance(percent); }
  int uniformInt(int lo, int hi) override { return engine::Context::current().random->uniformInt(lo, hi); }
};

// An owned gem as combining sees it.
struct OwnedGem {
  std::string id;
  std::string kind;  // "lb" and the image path
  int level = 0;
  bool usable = false;
};

OwnedGem readOwnedGem(const std::string& id) {
  OwnedGem gem;
  gem.id = id;
  const std::optional<GemRecord> record = GemRecord::read(id, "combining gems");
  if (!record) return gem;
  gem.kind = kKindPrefix + record->image;
  gem.level = record->level;
  gem.usable = true;
  return gem;
}

}  // namespace

GemRecords& GemRecords::current() {
  return engine::Context::object<GemRecords>();
}

int GemRecords::maxLevel(int colour) {
  return validColour(colour) ? kColours[colour].maxLevel : 0;
}

std::string GemRecords::createGem() {
  const std::string image = rollGem();
  const int number = nextRecordNumber(keys::gemsMade, "Gem%d");
  GemRecord gem;
  gem.id = formatText("Gem%d", number);
  gem.image = image;
  gem.level = rolledLevel;
  gem.bonus = bonus(rolledColour, rolledLevel);
  gem.colour = rolledColour;
  save(keys::gemsMade, number);
  gem.write();
  appendToList(keys::ownedGems.name, gem.id);
  return image;
}

std::string GemRecords::rollGem() {
  rolledColour = engine::Context::current().random->uniformInt(0, colourCount - 1);
  const int level = rollLevel(rolledColour);
  return formatText(kColours[rolledColour].imagePattern, level);
}

// An unknown colour leaves level 1 and returns before levelRollChance, so neither the combine flag
// nor the boss chance is spent.
int GemRecords::rollLevel(int colour) {
  rolledLevel = 1;
  if (!validColour(colour)) return rolledLevel;
  PerDice dice;
  rolledLevel = climbGemLevel(levelRollChance(colour), maxLevel(colour), dice);
  return rolledLevel;
}

// Reading the chance also uses it up: the combine flag and a boss chance are cleared here, so call
// this once per gem.
float GemRecords::levelRollChance(int colour) {
  if (load(keys::nextGemCombined)) {
    save(keys::nextGemCombined, false);
  } else {
    combineBonus = 0.0f;
  }
  const int bossChance = load(keys::bossGemChance);
  // A boss chance of 1 or more replaces the whole sum below, upgrades and combine bonus included,
  // for this one roll.
  if (bossChance >= 1) {
    save(keys::bossGemChance, 0);
    return static_cast<float>(bossChance);
  }
  // Whole-number division: a top level of 11 gives 100 / 14 = 7 and one of 8 gives 100 / 17 = 5.
  // Top levels must stay below 25, or this divides by zero or turns negative.
  const int colourChance = kColourChanceDividend / (kColourChanceOffset - maxLevel(colour));
  return static_cast<float>(kChancePerGemUpgrade * load(keys::upgradeGemChance) +
                            kChancePerMineLevel * load(keys::mineLevel, 0) + load(keys::dayGemBonus) +
                            colourChance + combineBonus);
}

// Each step up halves the chance of the next, and the first failure ends the climb. Starting at
// 40, level 2 has about 40 %, level 3 then 20 % and level 4 then 10 %. Chances above 100 act as
// certain steps: 360 passes at 360 and 180 before 90 can fail.
int GemRecords::climbGemLevel(float chance, int maxLevel, Dice& dice) {
  int level = 1;
  while (level < maxLevel && dice.roll(chance)) {
    ++level;
    chance /= 2;
  }
  return level;
}

bool GemRecords::rollChance(float p) {
  const float r = static_cast<float>(kPerRollLow + unitFromTwoDraws() * kPerRollSpan);
  return r < p;
}

// Pink at level 3 gives 80 * 9 = 720, while blue at level 4 gives 10 * 4 = 40.
int GemRecords::bonus(int colour, int level) {
  if (!validColour(colour)) return 0;
  const GemColour& gem = kColours[colour];
  // A level read from a damaged record can be huge either way; the bonus stops at the ends of the
  // stored range. In doubles: the square of the least level times a factor overflows 64 bits.
  const double l = level;
  return saturated(gem.bonusFactor * (gem.bonusSquared ? l * l : l));
}

std::vector<int> GemRecords::bonuses(int colour, int level) {
  std::vector<int> byColour(colourCount, 0);
  if (validColour(colour)) byColour[colour] = bonus(colour, level);
  return byColour;
}

std::string GemRecords::describe(int colour, int level) {
  if (!validColour(colour)) return "";
  const GemColour& gem = kColours[colour];
  const std::string text = Languages::current().textForKey(gem.textKey);
  return formatText(gem.textFormat, text.c_str(), bonus(colour, level));
}

KatanaRecord GemRecords::bonuses(const std::string& gemId, const KatanaRecord& katana) {
  constexpr const char* op = "adding a gem's bonus";
  const std::optional<GemRecord> gem = GemRecord::read(gemId, op);
  if (!gem) return katana;
  if (!validColour(gem->colour)) {
    logBadRecord(kTag, op, gemId, formatText("has colour %d", gem->colour));
    return katana;
  }
  const std::vector<int> b = bonuses(gem->colour, gem->level);
  const long long damage = katana.damage, maxHp = katana.maxHp;
  KatanaRecord out = katana;
  // Sums past the stored range stop at its end, so the record stays readable.
  out.damage = saturated(damage + b[kRed] + (b[kGreen] * damage) / kPercent);
  out.hp = saturated(maxHp + b[kPink] + (b[kPp] * maxHp) / kPercent);
  out.maxHp = out.hp;
  // Worked out in float and kept to the two decimals it is stored and shown with.
  const float speed = static_cast<float>(katana.speed - katana.speed * b[kBlue] / kPercent);
  out.speed = parseLeadingReal(formatText("%.2f", speed)).value_or(speed);
  out.speedDecimals = 2;
  out.critDamage = saturatedSum(katana.critDamage, b[kYellow]);
  out.critChance = saturatedSum(katana.critChance, b[kOrange]);
  return out;
}

// Each entry in kinds consumes at most one gem, the first match in list order, so naming a kind
// twice takes two gems. An entry without a match adds no bonus.
std::string GemRecords::combineGems(const std::vector<std::string>& kinds) {
  // Must be set before createGem, or levelRollChance would reset the bonus gathered here.
  save(keys::nextGemCombined, true);
  combineBonus = 0.0f;

  std::vector<OwnedGem> owned;
  for (const std::string& id : splitList(load(keys::ownedGems))) {
    owned.push_back(readOwnedGem(id));
  }
  const std::vector<std::string> added = splitList(load(keys::socketedGems));
  const std::set<std::string> socketed(added.begin(), added.end());
  for (const std::string& kind : kinds) {
    for (auto gem = owned.begin(); gem != owned.end(); ++gem) {
      // Gems set in a katana are passed over, even when their kind matches.
      if (!gem->usable || socketed.count(gem->id) != 0 || gem->kind != kind) continue;
      // Consuming gems of levels 3 and 2 adds 72 + 48 = 120 points.
      combineBonus += kCombineBonusPerLevel * gem->level;
      owned.erase(gem);
      // The erase invalidates the loop's iterator, so the search must end here.
      break;
    }
  }

  std::vector<std::string> ids;
  for (const OwnedGem& gem : owned) ids.push_back(gem.id);
  // The shortened list has to be saved before createGem, which appends the new id to the stored
  // list; saving it afterwards would drop the new gem.
  save(keys::ownedGems, joinList(ids));
  return createGem();
}
