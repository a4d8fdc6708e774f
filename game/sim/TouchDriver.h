// A player's hands on the running game: taps through the real touch routing, the mouse wheel over
// a list, and waiting in game time while the clock moves on with it, as scenario scripts do.
#pragma once

#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "engine/script/script.h"
#include "game/sim/SimServices.h"

namespace engine {
class Node;
}

namespace sim {

// Picks nodes of the running scene the way scenario selectors do.
struct Pick {
  const char* name = nullptr;
  int tag = -1;
  const char* under = nullptr;
  // The K-th match from 1 in drawing order (back to front); 0 for the front-most.
  int index = 0;
};

class TouchDriver {
 public:
  explicit TouchDriver(SimServices services) : s_(std::move(services)) {}

  const SimServices& services() const { return s_; }
  engine::Node* scene() const;
  // The running scene's name once no transition runs, else empty.
  std::string settledSceneName() const;
  // The front-most node the pick matches, or null.
  engine::Node* find(const Pick& pick) const;
  // Whether the node is where a touch at its centre goes.
  bool reachable(const engine::Node& node) const;
  // A touch down and up at the node's centre. False, and no touch made, when another node would
  // take it (a panel over it, a list that clips it away) or the node is hidden.
  bool tap(engine::Node& node);
  bool tap(const Pick& pick);
  // A touch held down at the node's centre for that long, then lifted; false, and no touch made,
  // as for a tap.
  bool hold(engine::Node& node, double seconds);
  // A finger put down at a point, moved by an offset and held there for that long, then lifted.
  void drag(engine::Vec2 from, engine::Vec2 by, double seconds);
  // Scrolls the list with the mouse wheel until the node the pick matches can be tapped, and
  // returns it; null when the list ends first.
  engine::Node* reveal(const Pick& list, const Pick& target);

  void wait(double seconds);
  // Ticks until done() holds; false when the game time runs out first.
  bool waitUntil(const std::function<bool()>& done, double timeoutSeconds);
  bool waitForScene(const std::string& name, double timeoutSeconds = 5.0);
  void tick();

 private:
  static engine::script::Selector selectorOf(const Pick& pick);
  void wheelOver(engine::Node& view, float lines);

  SimServices s_;
};

}  // namespace sim
