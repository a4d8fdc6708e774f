#include "game/dungeon/FirstLoopGuide.h"

#include <vector>

#include "engine/core/action.h"
#include "game/dungeon/shared/DungeonTags.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"

namespace dungeon {
namespace {

constexpr int kPulseTag = 7301;
constexpr float kPulseSize = 1.12f;
constexpr double kPulseSeconds = 0.45;
constexpr const char* kMenuName = "MMM";

bool ownsMaterials() {
  for (const keys::IntKey& material : keys::materials)
    if (load(material) > 0) return true;
  return false;
}

engine::Button* menuEntry(engine::Node& under, int tag) {
  std::vector<engine::Node*> pending{&under};
  while (!pending.empty()) {
    engine::Node* n = pending.back();
    pending.pop_back();
    if (n->name() == kMenuName && n->tag() == tag)
      if (auto* button = dynamic_cast<engine::Button*>(n)) return button;
    for (const auto& child : n->children()) pending.push_back(child.get());
  }
  return nullptr;
}

}  // namespace

FirstStep FirstLoopGuide::nextStep() {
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

void FirstLoopGuide::update(engine::Node& menu) {
  const FirstStep step = nextStep();
  engine::Button* entry = step == FirstStep::Done ? nullptr : menuEntry(menu, menuTagOf(step));
  if (entry == pulsing_.get()) return;
  stop();
  if (!entry) return;
  pulsing_ = std::static_pointer_cast<engine::Button>(entry->self());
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
    entry->setScale(restingScale_);
  }
  pulsing_.reset();
}

}  // namespace dungeon
