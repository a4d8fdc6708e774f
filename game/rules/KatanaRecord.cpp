/*
 * Turns a katana's stored text into values and back. Reading runs from read to parse, which checks
 * the field count and the numbers before it fills a record, and returns nothing at the first
 * failure. Writing runs through format, which joins the values in the same field order, to write,
 * which stores them under the record's id.
 */
#include "game/rules/KatanaRecord.h"

#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/SaveStore.h"

namespace {

constexpr const char* kTag = "KatanaRecord";

// Positions in the joined text. kEffect, 13, is also the least number of fields parse accepts, and
// kFieldCount, 14, is where the later fields start, so an entry added in the middle would misread
// stored records.
enum Field {
  kId,
  kName,
  kImage,
  kDamage,
  kHp,
  kMaxHp,
  kLevel,
  kPower,
  kReserved,
  kGems,
  kSpeed,
  kCritDamage,
  kCritChance,
  kEffect,
  kFieldCount
};
constexpr const char* kNoGems = "0";
constexpr const char* kNoEffect = "-1";

// Counts the digits after the first point so that format can print the speed as it was read:
// "0.90" gives 2, "1" gives 0.
int decimalsOf(std::string_view number) {
  const std::size_t point = number.find('.');
  if (point == std::string_view::npos) return 0;
  int decimals = 0;
  for (std::size_t i = point + 1; i < number.size() && number[i] >= '0' && number[i] <= '9'; ++i) ++decimals;
  return decimals;
}

}  // namespace

std::optional<KatanaRecord> KatanaRecord::parse(std::string_view text, std::string_view key,
                                                std::string_view operation) {
  std::vector<std::string> fields = splitList(std::string(text));
  // An empty last field would not survive the list's format; it holds nothing, so it is dropped.
  while (fields.size() > kEffect && fields.back().empty()) fields.pop_back();
  if (fields.size() < kEffect) {
    logBadRecord(kTag, operation, key, formatText("has %zu fields, needs %d", fields.size(), int{kEffect}));
    return std::nullopt;
  }
  // The indexes 0 to 6 used below follow the order of this list; change both together.
  const auto numbers = readIntFields(fields, {kDamage, kHp, kMaxHp, kLevel, kPower, kCritDamage, kCritChance},
                                     kTag, operation, key);
  if (!numbers) return std::nullopt;
  const std::optional<double> speed = parseLeadingReal(fields[kSpeed]);
  if (!speed) {
    logBadRecord(kTag, operation, key, formatText("has no number in field %d", int{kSpeed}));
    return std::nullopt;
  }
  KatanaRecord record;
  record.id = fields[kId];
  record.name = fields[kName];
  record.image = fields[kImage];
  record.damage = (*numbers)[0];
  record.hp = (*numbers)[1];
  record.maxHp = (*numbers)[2];
  record.level = (*numbers)[3];
  record.power = (*numbers)[4];
  record.reserved = fields[kReserved];
  // Without this test the "0" that format writes for no gems would come back as a gem id.
  if (fields[kGems] != kNoGems) record.gems = splitList(fields[kGems], '-');
  std::erase(record.gems, std::string());  // an empty id names no gem
  record.speed = *speed;
  record.speedDecimals = decimalsOf(fields[kSpeed]);
  record.critDamage = (*numbers)[5];
  record.critChance = (*numbers)[6];
  if (fields.size() > kEffect) record.effect = fields[kEffect];
  if (fields.size() > kFieldCount) record.later.assign(fields.begin() + kFieldCount, fields.end());
  return record;
}

std::optional<KatanaRecord> KatanaRecord::read(const std::string& id, std::string_view operation) {
  const std::optional<std::string> text = readStoredText(kTag, operation, id);
  if (!text) return std::nullopt;
  return parse(*text, id, operation);
}

std::string KatanaRecord::format() const {
  std::vector<std::string> fields = {
      id,
      name,
      image,
      formatText("%d", damage),
      formatText("%d", hp),
      formatText("%d", maxHp),
      formatText("%d", level),
      formatText("%d", power),
      reserved,
      gems.empty() ? std::string(kNoGems) : joinList(gems, '-'),
      shownSpeed(),
      formatText("%d", critDamage),
      formatText("%d", critChance),
  };
  // parse fills later only from 15 fields up, where the effect is set too. Later fields without an
  // effect would slide into its place.
  if (effect) fields.push_back(*effect);
  fields.insert(fields.end(), later.begin(), later.end());
  return joinList(fields);
}

void KatanaRecord::write() const {
  currentSaveStore().setString(id, format());
}

std::string KatanaRecord::shownSpeed() const {
  return formatText("%.*f", speedDecimals, speed);
}

std::optional<std::string> KatanaRecord::effectFile() const {
  // A missing effect and "-1" give the same answer here, but completeEffect acts on a missing one
  // only.
  if (!effect || *effect == kNoEffect) return std::nullopt;
  return effect;
}
