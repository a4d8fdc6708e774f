#include "game/rules/CreepState.h"

#include <charconv>
#include <vector>

#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"

namespace {

constexpr const char* kTag = "CreepState";

enum Field { kId, kAttack, kHp, kMaxHp, kPathIndex, kReserved, kFieldCount };
constexpr const char* kDeadAttack = "0";

}  // namespace

std::optional<CreepState> CreepState::parse(std::string_view text, std::string_view operation) {
  const std::vector<std::string_view> fields = splitListViews(text);
  if (fields.size() < kFieldCount) {
    logBadRecord(
        kTag, operation, text,
        formatText("has %zu fields, needs %d; the creep is left alone", fields.size(), int{kFieldCount}));
    return std::nullopt;
  }
  // The attack is read whole for the blow and as a real for the simulator's sums; both must be there.
  const auto numbers = readIntFields(fields, {kAttack, kHp, kMaxHp, kPathIndex}, kTag, operation, text);
  const std::optional<double> attack = parseLeadingReal(fields[kAttack]);
  if (!numbers || !attack) return std::nullopt;
  CreepState state;
  state.id = std::string(fields[kId]);
  state.attack = *attack;
  state.dead = fields[kAttack] == kDeadAttack;
  state.hp = (*numbers)[1];
  state.maxHp = (*numbers)[2];
  state.pathIndex = (*numbers)[3];
  state.reserved = std::string(fields[kReserved]);
  return state;
}

// Written at every blow, so without a formatting call per field: the same text as "%d" and "%.2f".
std::string CreepState::format() const {
  std::string text = id;
  auto field = [&text](int value) {
    char digits[16];
    text += '|';
    text.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
  };
  text += '|';
  if (dead) {
    text += kDeadAttack;
  } else {
    appendTwoDecimals(text, attack);
  }
  field(hp);
  field(maxHp);
  field(pathIndex);
  text += '|';
  text += reserved;
  return text;
}
