/*
 * Turns a pick or a node into a tap followed by a wait, and books a failed one in the ledger and
 * the log. The pick form adds only the lookup, so a failure is counted once.
 */
#include "game/sim/Turn.h"

#include "engine/core/log.h"
#include "game/save/StoreKeys.h"

namespace sim {

bool Turn::press(const Pick& pick, const char* what, double settleSeconds) {
  engine::Node* node = hands.find(pick);
  if (!node) {
    missed(std::string(what) + ": nothing to press");
    return false;
  }
  return press(*node, what, settleSeconds);
}

bool Turn::press(engine::Node& node, const char* what, double settleSeconds) {
  if (!hands.tap(node)) {
    missed(std::string(what) + ": something else takes the touch");
    return false;
  }
  // Reached only by a tap that landed; 0 seconds lets no tick pass.
  hands.wait(settleSeconds);
  return true;
}

void Turn::missed(const std::string& what) {
  ++ledger.missedTaps;
  engine::logLine(engine::LogLevel::Warning, "sim", "day " + std::to_string(load(keys::day)) + ": " + what);
}

int Turn::coins() const {
  return load(keys::coins);
}

}  // namespace sim
