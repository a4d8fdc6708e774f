/*
 * Converts a gem between its stored text and its fields. Reading gives nothing when the text is
 * short or a number is bad. Non-empty fields past the six known ones are kept in later and
 * appended again by format, so reading and rewriting a record preserves them.
 */
#include "game/rules/GemRecord.h"

#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"
#include "game/save/SaveStore.h"

namespace {

constexpr const char* kTag = "GemRecord";

// The order is the stored order; format() lists the same fields by hand, so both must change
// together.
enum Field { kId, kImage, kLevel, kBonus, kReserved, kColour, kFieldCount };

}  // namespace

std::optional<GemRecord> GemRecord::parse(std::string_view text, std::string_view key,
                                          std::string_view operation) {
  std::vector<std::string> fields = splitList(std::string(text));
  // An empty last field would not survive the list's format; it holds nothing, so it is dropped.
  while (fields.size() > kFieldCount && fields.back().empty()) fields.pop_back();
  if (fields.size() < kFieldCount) {
    logBadRecord(kTag, operation, key,
                 formatText("has %zu fields, needs %d", fields.size(), int{kFieldCount}));
    return std::nullopt;
  }
  const auto numbers = readIntFields(fields, {kLevel, kBonus, kColour}, kTag, operation, key);
  if (!numbers) return std::nullopt;
  GemRecord record;
  // Taken from the text, not from key, and write() stores under this id; key itself goes to the
  // log calls.
  record.id = fields[kId];
  record.image = fields[kImage];
  record.level = (*numbers)[0];
  record.bonus = (*numbers)[1];
  record.reserved = fields[kReserved];
  record.colour = (*numbers)[2];
  record.later.assign(fields.begin() + kFieldCount, fields.end());
  return record;
}

std::optional<GemRecord> GemRecord::read(const std::string& id, std::string_view operation) {
  const std::optional<std::string> text = readStoredText(kTag, operation, id);
  if (!text) return std::nullopt;
  return parse(*text, id, operation);
}

std::string GemRecord::format() const {
  std::vector<std::string> fields = {
      id, image, formatText("%d", level), formatText("%d", bonus), reserved, formatText("%d", colour),
  };
  fields.insert(fields.end(), later.begin(), later.end());
  return joinList(fields);
}

void GemRecord::write() const {
  currentSaveStore().setString(id, format());
}
