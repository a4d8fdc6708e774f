#include "engine/core/touch_router.h"
#include "engine/ui/button.h"
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/panels/HelpPages.h"

namespace {

// A close or hide button in a panel that a player could press now, the front-most one.
engine::Button* closeButtonIn(engine::Node& node, engine::Button* found = nullptr) {
  auto* button = dynamic_cast<engine::Button*>(&node);
  bool closes = button && (button->tag() == dungeon::kTagClose || button->tag() == dungeon::kTagHide);
  if (closes && button->isShownOnScreen() && button->claimsTouches()) found = button;
  for (const auto& child : node.children()) found = closeButtonIn(*child, found);
  return found;
}

}  // namespace

// The panel on top is the one whose backdrop takes a touch in the middle of the screen; the map
// (with the zoom and the wave's blocker) and the scene's own layer are no panel.
engine::Node* DungeonScene::frontPanel() {
  const engine::Vec2 middle{0.5f * W, 0.5f * H};
  for (const auto& claimant : engine::TouchRouter::claimantsAt(*this, middle)) {
    if (!claimant->hitTest(middle)) continue;
    engine::Node* top = claimant.get();
    while (top && top->parent() != this) top = top->parent();
    return top == map_.mapLayer() ? nullptr : top;
  }
  return nullptr;
}

void DungeonScene::pressBack() {
  if (engine::Node* panel = frontPanel()) {
    if (helpPages_ && helpPages_->closeIfShown(*panel)) return;
    // A panel closes through its own button, so it does what a tap on that button does; one
    // without (the difficulty choice) stays.
    engine::Button* close = closeButtonIn(*panel);
    if (close && close->handler()) close->handler()(*close, engine::TouchPhase::Ended);
    return;
  }
  map_.zoomOut();
}
