/*
 * Creates, combines and reads gems held as "|" records in the save store, and applies a gem's
 * bonus to a katana's fields. A new gem runs from getNewGems through getRdGemSrc, getNewGemeRare
 * and levelRollChance to climbGemLevel; the results come back in rolledColour and rolledLevel,
 * which the next roll overwrites. combineGems takes gems off the owned list, turns their levels
 * into combineBonus and then follows the same path. The kColours table supplies the level caps,
 * bonus rules, image names and texts.
 */
#include "game/GemDAO.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <set>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "game/KataDAO.h"
#include "game/LanguageManager.h"

namespace {

constexpr const char* kTag = "GemDAO";

struct GemColour {
  const char* imagePattern;
  // Must stay below 25, because levelRollChance divides by 25 minus this.
  int maxLevel;
  int bonusFactor;
  bool bonusSquared;  // bonus = factor * L^2 when set, factor * L otherwise
  const char* textKey;
  const char* textFormat;
};

// Red flat damage, green damage %, pink flat hit points, pp hit points %, blue speed %, yellow critical
// damage points, orange critical chance points. The pp text has its blank before the percent sign.
constexpr GemColour kColours[GemDAO::colourCount] = {
    {"img/gem/red/r%d.png", 10, 25, true, "dmBon", "%s: %d"},
    {"img/gem/green/g%d.png", 11, 10, false, "dmBon", "%s: %d%%"},
    {"img/gem/pink/p%d.png", 11, 80, true, "hpBon", "%s: %d"},
    {"img/gem/pp/pp%d.png", 8, 10, false, "hpBon", "%s: %d %%"},
    {"img/gem/blue/b%d.png", 8, 10, false, "speBon", "%s: %d%%"},
    {"img/gem/yellow/y%d.png", 10, 10, false, "critBon", "%s: %d"},
    {"img/gem/orange/or%d.png", 10, 5, false, "critPBon", "%s: %d%%"},
};
// These follow the row order of kColours. Gem records store the colour as this number, so
// reordering the rows would change what saved gems mean.
enum BonusIndex { kRed, kGreen, kPink, kPp, kBlue, kYellow, kOrange };

bool validColour(int colour) {
  return colour >= 0 && colour < GemDAO::colourCount;
}

// Level roll: 2.5 per gem-chance level, 2 per mine level, the day bonus, and 100 / (25 - max level).
constexpr double kChancePerGemUpgrade = 2.5;
constexpr double kChancePerMineLevel = 2.0;
constexpr int kColourChanceDividend = 100;
constexpr int kColourChanceOffset = 25;
// A combined gem's roll gains 24 points per level consumed.
constexpr float kCombineBonusPerLevel = 24.0f;
// getranDomPer draws from [0.001, 100.0).
constexpr double kPerRollLow = 0.001;
constexpr double kPerRollSpan = 99.99900000001;

constexpr std::size_t kGemFields = 6;
constexpr int kLevelField = 2;
constexpr int kColourField = 5;
constexpr std::size_t kKataFieldsRead = KataField::critChance + 1;
constexpr int kPercent = 100;
constexpr const char* kKindPrefix = "lb";

class PerDice final : public Dice {
 public:
  bool roll(float percent) override { return GemDAO::getInstance()->getranDomPer(percent); }
  int uniformInt(int lo, int hi) override { return engine::Context::current().random->uniformInt(lo, hi); }
};

// An owned gem as combining sees it.
struct OwnedGem {
  std::string id;
  std::string kind;  // "lb" and the image path
  int level = 0;
  // False when the record is missing or has no readable level; combineGems then leaves the gem in
  // the list and never consumes it.
  bool usable = false;
};

OwnedGem readOwnedGem(const std::string& id) {
  OwnedGem gem;
  gem.id = id;
  const auto fields = readStoredRecord(kTag, "combineGems", id, kGemFields);
  if (!fields) return gem;
  const auto level = readIntFields(*fields, {kLevelField}, kTag, "combineGems", id);
  if (!level) return gem;
  gem.kind = kKindPrefix + (*fields)[1];
  gem.level = (*level)[0];
  gem.usable = true;
  return gem;
}

std::string formatWhole(std::int64_t value) {
  return formatText("%.0f", static_cast<double>(value));
}

}  // namespace

GemDAO* GemDAO::getInstance() {
  static GemDAO* instance = new GemDAO();
  return instance;
}

int GemDAO::maxLevel(int colour) {
  return validColour(colour) ? kColours[colour].maxLevel : 0;
}

std::string GemDAO::getNewGems() {
  SaveStore& store = currentSaveStore();
  // The roll must come first, as it sets the rolledColour and rolledLevel used for the bonus and
  // the record.
  const std::string image = getRdGemSrc();
  const int number = store.getInt("kTotalGem", 0) + 1;
  const std::string id = formatText("Gem%d", number);
  store.setInt("kTotalGem", number);
  const int bonus = getBonusGem(rolledColour, rolledLevel);
  // A level 3 red gem numbered 12 is stored as "Gem12|img/gem/red/r3.png|3|225|0|0"; kLevelField
  // and kColourField rely on this field order.
  store.setString(
      id, formatText("%s|%s|%d|%d|%d|%d", id.c_str(), image.c_str(), rolledLevel, bonus, 0, rolledColour));
  FastCode::getInstance()->savelistData("kListGemID", id);
  return image;
}

std::string GemDAO::getRdGemSrc() {
  rolledColour = engine::Context::current().random->uniformInt(0, colourCount - 1);
  const int level = getNewGemeRare(rolledColour);
  return formatText(kColours[rolledColour].imagePattern, level);
}

int GemDAO::getNewGemeRare(int colour) {
  rolledLevel = 1;
  if (!validColour(colour)) return rolledLevel;
  PerDice dice;
  rolledLevel = climbGemLevel(levelRollChance(colour), maxLevel(colour), dice);
  return rolledLevel;
}

float GemDAO::levelRollChance(int colour) {
  SaveStore& store = currentSaveStore();
  // combineBonus counts only when combineGems has set this flag; without it, a bonus left from an
  // earlier combination is dropped.
  if (store.getBool("kisCb", false)) {
    store.setBool("kisCb", false);
  } else {
    combineBonus = 0.0f;
  }
  // A pending boss chance replaces the whole sum below and is cleared here, so it serves one roll.
  const int bossChance = store.getInt("kbBossTower", 0);
  if (bossChance >= 1) {
    store.setInt("kbBossTower", 0);
    return static_cast<float>(bossChance);
  }
  // Integer division: red with a top level of 10 gives 100 / 15 = 6, and pink with 11 gives 100 /
  // 14 = 7.
  const int colourChance = kColourChanceDividend / (kColourChanceOffset - maxLevel(colour));
  return static_cast<float>(kChancePerGemUpgrade * store.getInt("kUpGemChance", 0) +
                            kChancePerMineLevel * store.getInt("lvMine", 0) + store.getInt("kDBGem", 0) +
                            colourChance + combineBonus);
}

int GemDAO::climbGemLevel(float chance, int maxLevel, Dice& dice) {
  int level = 1;
  // With PerDice, a chance of 240 passes at 240 and again at 120, as getranDomPer draws at most
  // 100, and first risks failing at 60. The cap is tested first, so no draw is spent at the top
  // level.
  while (level < maxLevel && dice.roll(chance)) {
    ++level;
    chance /= 2;
  }
  return level;
}

bool GemDAO::getranDomPer(float p) {
  const float r = static_cast<float>(kPerRollLow + unitFromTwoDraws() * kPerRollSpan);
  return r < p;
}

int GemDAO::getBonusGem(int colour, int level) {
  if (!validColour(colour)) return 0;
  const GemColour& gem = kColours[colour];
  // A level read from a damaged record can be huge; the bonus stops at the largest stored number.
  const std::int64_t l = level;
  const std::int64_t bonus = gem.bonusFactor * (gem.bonusSquared ? l * l : l);
  return static_cast<int>(std::clamp<std::int64_t>(bonus, std::numeric_limits<std::int32_t>::min(),
                                                   std::numeric_limits<std::int32_t>::max()));
}

std::vector<int> GemDAO::getBonusGemtoList(int colour, int level) {
  std::vector<int> bonus(colourCount, 0);
  if (validColour(colour)) bonus[colour] = getBonusGem(colour, level);
  return bonus;
}

std::string GemDAO::getGemString(int colour, int level) {
  if (!validColour(colour)) return "";
  const GemColour& gem = kColours[colour];
  const std::string text = LanguageManager::getInstance()->getStringForKey(gem.textKey);
  return formatText(gem.textFormat, text.c_str(), getBonusGem(colour, level));
}

// Returns the katana's fields with the gem applied. Both records are checked before anything is
// changed, and on a failure the fields come back as given.
std::vector<std::string> GemDAO::getBonusGemtoList(const std::string& gemId,
                                                   const std::vector<std::string>& fields) {
  constexpr const char* op = "getBonusGemtoList";
  const auto gem = readStoredRecord(kTag, op, gemId, kGemFields);
  if (!gem) return fields;
  const auto gemValues = readIntFields(*gem, {kColourField, kLevelField}, kTag, op, gemId);
  if (!gemValues) return fields;
  if (!validColour((*gemValues)[0])) {
    logBadRecord(kTag, op, gemId, formatText("has colour %d", (*gemValues)[0]));
    return fields;
  }
  const std::string kataKey = fields.empty() ? std::string("(no id)") : fields.front();
  if (fields.size() < kKataFieldsRead) {
    logBadRecord(kTag, op, kataKey, formatText("has %zu fields, needs %zu", fields.size(), kKataFieldsRead));
    return fields;
  }
  const auto kata = readIntFields(
      fields, {KataField::damage, KataField::maxHp, KataField::critDamage, KataField::critChance}, kTag, op,
      kataKey);
  const std::optional<double> speed = parseLeadingReal(fields[KataField::speed]);
  if (!kata) return fields;
  if (!speed) {
    logBadRecord(kTag, op, kataKey, formatText("has no number in field %d", KataField::speed));
    return fields;
  }

  const std::vector<int> b = getBonusGemtoList((*gemValues)[0], (*gemValues)[1]);
  const std::int64_t damage = (*kata)[0], maxHp = (*kata)[1];
  std::vector<std::string> out = fields;
  // The percentage works on the damage before the flat bonus and drops fractions: 55 with a level
  // 3 green gem gives 55 + 1650 / 100 = 71.
  out[KataField::damage] = formatWhole(damage + b[kRed] + (b[kGreen] * damage) / kPercent);
  const std::string hp = formatWhole(maxHp + b[kPink] + (b[kPp] * maxHp) / kPercent);
  // hp is set from the new maximum, so the hp passed in is not carried over.
  out[KataField::hp] = hp;
  out[KataField::maxHp] = hp;
  // Blue lowers the stored value: 0.20 with a level 3 gem becomes 0.14.
  out[KataField::speed] = formatText("%.2f", static_cast<float>(*speed - *speed * b[kBlue] / kPercent));
  out[KataField::critDamage] = formatWhole(static_cast<std::int64_t>((*kata)[2]) + b[kYellow]);
  out[KataField::critChance] = formatWhole(static_cast<std::int64_t>((*kata)[3]) + b[kOrange]);
  return out;
}

std::string GemDAO::combineGems(const std::vector<std::string>& kinds) {
  SaveStore& store = currentSaveStore();
  FastCode& fast = *FastCode::getInstance();
  store.setBool("kisCb", true);
  combineBonus = 0.0f;

  std::vector<OwnedGem> owned;
  for (const std::string& id : fast.splitString(store.getString("kListGemID", ""), '|')) {
    owned.push_back(readOwnedGem(id));
  }
  const std::vector<std::string> added = fast.splitString(store.getString("klAddedGem", ""), '|');
  const std::set<std::string> socketed(added.begin(), added.end());
  // Each entry of kinds takes at most one gem, the first match in list order, so naming a kind
  // twice can take two. A kind is "lb" plus the image path, as in "lbimg/gem/red/r3.png".
  for (const std::string& kind : kinds) {
    for (auto gem = owned.begin(); gem != owned.end(); ++gem) {
      if (!gem->usable || socketed.count(gem->id) != 0 || gem->kind != kind) continue;
      combineBonus += kCombineBonusPerLevel * gem->level;
      // Erasing invalidates the iterator, so the level is read before it and the inner loop ends
      // right after.
      owned.erase(gem);
      break;
    }
  }

  std::vector<std::string> ids;
  for (const OwnedGem& gem : owned) ids.push_back(gem.id);
  // The shortened list has to be stored before getNewGems, which appends the new id to the stored
  // value; writing it afterwards would drop the new gem from the list.
  store.setString("kListGemID", fast.dataToString(ids));
  return getNewGems();
}
