/*
 * Works out from the save which step of the first loop comes next and makes its button pulse.
 * nextStep derives the step afresh on each call, so no progress is stored; update turns it into a
 * button by searching the scene's tree by name and tag. One button pulses at a time, and its
 * resting scale is kept so that stop can restore it.
 */
#include "game/dungeon/FirstLoopGuide.h"

#include <functional>

#include "engine/core/action.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"

namespace dungeon {
namespace {

// Lets stop end the pulse alone and leave the button's other actions running.
constexpr int kPulseTag = 7301;
constexpr float kPulseSize = 1.12f;
constexpr double kPulseSeconds = 0.45;

bool ownsMaterials() {
  for (const keys::IntKey& material : keys::materials)
    if (load(material) > 0) return true;
  return false;
}

// The first button under `under`, in drawing order, that `wanted` picks.
engine::Button* findButton(engine::Node& under, const std::function<bool(const engine::Button&)>& wanted) {
  for (const auto& child : under.children()) {
    auto* button = dynamic_cast<engine::Button*>(child.get());
    if (button && wanted(*button)) return button;
    if (engine::Button* found = findButton(*child, wanted)) return found;
  }
  return nullptr;
}

engine::Button* menuEntry(engine::Node& under, int tag) {
  return findButton(
      under, [tag](const engine::Button& b) { return b.name() == names::kMenuButton && b.tag() == tag; });
}

// Placing goes shelf, katana, deploy, slot: the furthest of them on screen is the one to press.
engine::Button* placingStep(engine::Node& under) {
  // Searched from the last step back, so an earlier button that is still on screen does not win
  // over a later one.
  if (engine::Node* markers = under.findByName(names::kPositions))
    if (engine::Button* slot =
            findButton(*markers, [](const engine::Button& b) { return b.tag() == kTagDeploy; }))
      return slot;
  if (engine::Button* deploy =
          findButton(under, [](const engine::Button& b) { return b.name() == names::kOpenPositions; }))
    return deploy;
  return menuEntry(under, kMenuShelf);
}

}  // namespace

FirstStep FirstLoopGuide::nextStep() {
  // The order matters: the day is tested first, so from day 2 on the guide is done even with no
  // katana owned or placed.
  if (load(keys::day) > 1) return FirstStep::Done;
  if (load(keys::ownedKatanas).empty()) return ownsMaterials() ? FirstStep::Forge : FirstStep::Mine;
  if (load(keys::placements).empty()) return FirstStep::Shelf;
  return FirstStep::Start;
}

int FirstLoopGuide::menuTagOf(FirstStep step) {
  switch (step) {
    case FirstStep::Mine:
      return kMenuMine;
    case FirstStep::Forge:
      return kMenuCraft;
    case FirstStep::Shelf:
      return kMenuShelf;
    case FirstStep::Start:
      return kMenuStart;
    case FirstStep::Done:
      break;
  }
  return -1;
}

void FirstLoopGuide::update(engine::Node& scene) {
  const FirstStep step = nextStep();
  engine::Button* entry = step == FirstStep::Done    ? nullptr
                          : step == FirstStep::Shelf ? placingStep(scene)
                                                     : menuEntry(scene, menuTagOf(step));
  // The same button keeps its running pulse instead of starting over; nothing to pulse before or
  // now also ends here.
  if (entry == pulsing_.get()) return;
  stop();
  if (!entry) return;
  pulsing_ = std::static_pointer_cast<engine::Button>(entry->self());
  // The pulse is relative to the button's own scale: one resting at 0.5 swings to 0.56 and back in
  // 0.9 seconds.
  restingScale_ = entry->scaleX();
  auto pulse = engine::repeatForever(
      engine::sequence({engine::scaleTo(kPulseSeconds, kPulseSize * restingScale_, engine::Easing::InOut),
                        engine::scaleTo(kPulseSeconds, restingScale_, engine::Easing::InOut)}));
  pulse->setTag(kPulseTag);
  entry->runAction(pulse);
}

void FirstLoopGuide::stop() {
  if (engine::Button* entry = pulsing_.get()) {
    entry->stopActionsByTag(kPulseTag);
    // The pulse may be cut off mid-swing, so the size is put back by hand.
    entry->setScale(restingScale_);
  }
  pulsing_.reset();
}

}  // namespace dungeon
