#include "game/rules/CreepState.h"

#include <vector>

#include "game/save/RecordFields.h"
#include "game/save/RecordList.h"

namespace {

constexpr const char* kTag = "CreepState";

enum Field { kId, kAttack, kHp, kMaxHp, kPathIndex, kReserved, kFieldCount };
constexpr const char* kDeadAttack = "0";

}  // namespace

std::optional<CreepState> CreepState::parse(std::string_view text, std::string_view operation) {
  const std::vector<std::string> fields = splitList(std::string(text));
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
  state.id = fields[kId];
  state.attack = *attack;
  state.dead = fields[kAttack] == kDeadAttack;
  state.hp = (*numbers)[1];
  state.maxHp = (*numbers)[2];
  state.pathIndex = (*numbers)[3];
  state.reserved = fields[kReserved];
  return state;
}

std::string CreepState::format() const {
  return joinList({
      id,
      dead ? std::string(kDeadAttack) : formatText("%.2f", attack),
      formatText("%d", hp),
      formatText("%d", maxHp),
      formatText("%d", pathIndex),
      reserved,
  });
}
