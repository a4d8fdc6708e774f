/*
 * Places five slots and the forge by shares of the shelf's size, so they keep their spots on
 * shelves of other sizes. reset() has to run before the first put(), since it works out the slot
 * positions. put() hands each copy to the panel as a child and keeps a handle to it, names() reads
 * back what lies in the slots, and melt() sends the copies to a point and empties the slots. The
 * free functions add the nodes around the slots and keep no state.
 */
#include "game/dungeon/panels/ForgeSlots.h"

#include "engine/core/action.h"
#include "engine/gfx/particle_system.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

// Fractions of the shelf from the screen's centre.
constexpr std::array<engine::Vec2, ForgeSlots::kCount> kSlotShares = {
    {{-0.25f, 0.4f}, {-0.325f, 0.225f}, {-0.175f, 0.225f}, {-0.375f, 0.025f}, {-0.125f, 0.025f}}};
constexpr engine::Vec2 kFlameShare{-0.25f, -0.33f};
constexpr float kCopyScale = 0.8f;
constexpr int kCopyZ = 3;
constexpr float kFlameScale = 0.2f;
constexpr int kShelfZ = 2, kFlameZ = 9, kForgeZ = 2, kBlockerZ = 9999;
constexpr float kForgeWidthShare = 0.25f;  // of the shelf's width

// A share of 0 is the screen's centre and 0.5 the shelf's edge: with W 800, a shelf 600 wide and a
// share of -0.25, x is 400 - 150 = 250.
engine::Vec2 onShelf(float W, float H, engine::Size shelf, engine::Vec2 share) {
  return {0.5f * W + share.x * shelf.width, 0.5f * H + share.y * shelf.height};
}

}  // namespace

void ForgeSlots::reset(float W, float H, engine::Size shelf) {
  copies_.clear();
  for (int i = 0; i < kCount; ++i) positions_[i] = onShelf(W, H, shelf, kSlotShares[i]);
}

void ForgeSlots::put(const engine::Button& button, engine::Node& panel) {
  if (full()) return;
  auto copy = button.clone();
  copy->setAnchor(0.5f, 0.5f);
  // The count before this copy is stored is the index of the next free slot; the full() test above
  // keeps it at 4 or less.
  copy->setPosition(positions_[copies_.size()]);
  copy->setScale(kCopyScale * button.scaleX(), kCopyScale * button.scaleY());
  copy->setTouchEnabled(false);
  panel.addChild(copy, kCopyZ);
  copies_.emplace_back(copy);
}

std::vector<std::string> ForgeSlots::names() const {
  std::vector<std::string> names;
  for (const auto& copy : copies_) {
    // A handle without a button is skipped, so the list can be shorter than count().
    if (const engine::Button* button = copy.get()) names.push_back(button->name());
  }
  return names;
}

void ForgeSlots::melt(engine::Vec2 at, double seconds) {
  for (const auto& copy : copies_) {
    if (engine::Button* button = copy.get()) {
      button->runAction(engine::sequence({engine::moveTo(seconds, at), engine::removeSelf()}));
    }
  }
  // The slots count as empty at once, while the buttons are still on their way, so names() has to
  // be read before melt().
  copies_.clear();
}

void addShelf(const DungeonShared& shared, engine::Node& panel, const std::string& picture,
              engine::Size shelf) {
  const float W = shared.W, H = shared.H;
  auto dimmer = engine::make<engine::Button>("img/bg/bg00.png");
  layout::stretchTo(*dimmer, W, H);
  dimmer->setAnchor(0, 1);
  dimmer->setPosition(5, H - 5);
  panel.addChild(dimmer, kShelfZ);

  auto board = shared.makeButton(picture);
  board->setFocusable(false);  // it only keeps touches from the map
  layout::stretchTo(*board, shelf.width, shelf.height);
  board->setPosition(0.5f * W, 0.5f * H);
  panel.addChild(board, kShelfZ);
}

void blockInput(const DungeonShared& shared, engine::Node& panel) {
  auto blocker = engine::make<engine::Button>("img/bg/bg00.png");
  layout::stretchTo(*blocker, shared.W, shared.H);
  blocker->setAnchor(0, 0);
  blocker->setPosition(0, 0);
  panel.addChild(blocker, kBlockerZ);
}

std::shared_ptr<engine::Button> addForge(const DungeonShared& shared, engine::Node& panel, engine::Size shelf,
                                         int tag) {
  const engine::Vec2 at = onShelf(shared.W, shared.H, shelf, kFlameShare);
  auto flame = engine::make<engine::ParticleEmitter>("img/effect/flame.plist");
  flame->setPosition(at);
  flame->setScale(kFlameScale);
  panel.addChild(flame, kFlameZ);

  auto forge = shared.makeButton("img/icon/btCraftF.png");
  forge->setScale(layout::scaleForWidth(*forge, kForgeWidthShare * shelf.width));
  forge->setPosition(at);
  forge->setTag(tag);
  forge->setName(names::kForge);
  // Starts disabled and is returned, so that the caller can enable it.
  forge->setEnabled(false);
  panel.addChild(forge, kForgeZ);
  return forge;
}

}  // namespace dungeon
