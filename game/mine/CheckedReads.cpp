/*
 * Fetches a key's raw stored value, checks its kind and range, and turns any misfit into the
 * fallback, which is returned as given even when it lies outside the range.
 */
#include "game/mine/CheckedReads.h"

#include <variant>

#include "engine/core/log.h"
#include "game/save/RecordFields.h"

namespace {

constexpr const char* kTag = "MineScene";

}  // namespace

int CheckedReads::read(const keys::IntKey& key, int lowest, int highest, int fallback) {
  const auto stored = currentSaveStore().get(key.name);
  if (!stored) return fallback;
  if (std::holds_alternative<bool>(*stored) || std::holds_alternative<std::string>(*stored)) {
    report(key.name, "is not a number");
    return fallback;
  }
  // A double reads as the store reads it: cut toward zero, or the default when it does not fit.
  const double value =
      std::holds_alternative<double>(*stored) ? std::get<double>(*stored) : std::get<std::int32_t>(*stored);
  // Adding 1 as a double keeps INT_MAX from overflowing and lets 10.7 pass a highest of 10, to be
  // cut to 10. The negated test also rejects NaN.
  if (!(value >= lowest && value < static_cast<double>(highest) + 1)) {
    report(key.name, formatText("holds %.0f, outside %d..%d", value, lowest, highest));
    return fallback;
  }
  return static_cast<int>(value);
}

void CheckedReads::report(const char* key, const std::string& problem) {
  // Later problems with the same key stay silent.
  if (!reported_.insert(key).second) return;
  engine::logLine(engine::LogLevel::Warning, kTag,
                  formatText("stored \"%s\" %s; read as its default", key, problem.c_str()));
}
