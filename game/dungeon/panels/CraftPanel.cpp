/*
 * Spends stored materials on a new katana. Each opening reads the counts from the save into
 * materials_, and slotting works on those copies alone, lowering what is left and the number
 * shown. Pressing the forge takes the slotted names, writes the spent materials and the new katana
 * in one transaction, and shows the katana after a delay. The button's name ties it together: it
 * is the material's save key, and it leads back to the index in materials_.
 */
#include "game/dungeon/panels/CraftPanel.h"

#include <variant>

#include "engine/core/action.h"
#include "engine/gfx/particle_system.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/rules/Materials.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"

namespace dungeon {
namespace {

constexpr const char* kOperation = "showing the forge";
constexpr const char* kLogTag = "CraftPanel";

constexpr float kOpenScale = 0.001f;
constexpr double kGrowSeconds = 0.25;
constexpr double kMeltSeconds = 0.5;
constexpr double kForgeSeconds = 1.5;

constexpr int kCloseZ = 5, kMaterialZ = 2, kCountZ = 5, kMineZ = 2;
constexpr int kSunZ = 999;
constexpr int kCountSize = 13;
constexpr float kCountGap = 3.5f;
constexpr float kSunScale = 0.2f;

// The stored count of a material; a value that is not a number counts as none, with one log line.
int storedCount(const keys::IntKey& key) {
  const auto stored = currentSaveStore().get(key.name);
  // A missing value is no bad record: it passes this test and is left to load().
  if (stored && (std::holds_alternative<bool>(*stored) || std::holds_alternative<std::string>(*stored))) {
    logBadRecord(kLogTag, kOperation, key.name, "is not a number");
    return 0;
  }
  return load(key);
}

}  // namespace

void CraftPanel::open() {
  engine::Layer* panel = container_.get();
  if (!panel) return;
  const float W = shared_.W, H = shared_.H;
  // The name tells whether the container was filled before, so it is tested before setName() below
  // changes it. Later openings clear the old content here; otherwise a second set of buttons would
  // be laid over the first.
  if (panel->name() != names::kUnbuilt) panel->removeAllChildren();
  panel->setVisible(true);
  panel->setName(names::kCraft);
  panel->setScale(kOpenScale);
  panel->runAction(engine::scaleTo(kGrowSeconds, 1, engine::Easing::Out));

  const engine::Size shelf{0.85f * W, 0.9f * H};
  addShelf(shared_, *panel, "img/bg/bgshelf.jpg", shelf);
  panel->addChild(shared_.makeCloseArrow(names::kCraft, kTagHide), kCloseZ);
  slots_.reset(W, H, shelf);

  // Must be refilled in index order from 0, because putInSlot() uses a material's index as its
  // place in this vector.
  materials_.clear();
  bool anyMaterial = false;
  for (int i = 0; i < materials::kCount; ++i) {
    const int count = storedCount(keys::materials[i]);
    anyMaterial = anyMaterial || count >= 1;
    addMaterial(*panel, i, count);
  }

  forgeButton_ = addForge(shared_, *panel, shelf, kTagForge);
  // The forge waits for materials; pressed before, it says so.
  forgeButton_->setRefusal([this](engine::Button&) {
    shared_.showNotice("noMate");
    playEffect(sounds::refusal);
  });

  // Appears when every count is below 1, so there is nothing to slot. It carries a menu tag and
  // name, not one of the two tags press() acts on.
  if (!anyMaterial) {
    auto mine = shared_.makeButton("img/icon/btmine.png");
    mine->setScale(layout::scaleForHeight(*mine, 0.158f * H));
    mine->setPosition(0.5f * W - 0.25f * shelf.width, 0.8f * H);
    mine->setTag(kMenuMine);
    mine->setName(names::kMenuButton);
    panel->addChild(mine, kMineZ);
  }
}

void CraftPanel::addMaterial(engine::Layer& panel, int index, int count) {
  const float W = shared_.W, H = shared_.H;
  // The same shares of W and H as the shelf in open(); if one changes, the materials no longer
  // line up with the shelf.
  const float sw = 0.85f * W, sh = 0.9f * H;
  const int row = index / 2, column = index % 2;
  // Two columns, filled row by row from the top. With W 480 and H 320, sw is 408 and sh 288; index
  // 3 is row 1, column 1, so x is 240 + 61.2 + 102 = 403.2 and y is 160 + 0.2 * 288 = 217.6.
  const engine::Vec2 at{0.5f * W + 0.15f * sw + 0.25f * sw * column, 0.5f * H + (0.4f - 0.2f * row) * sh};
  const char* name = keys::materials[index].name;

  auto button = shared_.makeButton(materials::picture(index));
  layout::stretchTo(*button, 0.115f * sw, sh / 6);
  // The button ends at this point and its count starts kCountGap to the right, so a longer number
  // grows away from the picture.
  button->setAnchor(1, 0.5f);
  button->setPosition(at);
  button->setTag(kTagMaterial);
  button->setName(name);
  button->setEnabled(count >= 1);
  panel.addChild(button, kMaterialZ);

  auto label = makeLabel(formatText("%d", count), kCountSize);
  label->setAnchor(0, 0.5f);
  label->setPosition(at + engine::Vec2{kCountGap, 0});
  label->setTag(count);
  label->setName(std::string("lb") + name);
  panel.addChild(label, kCountZ);
  materials_.push_back({button, label, count});
}

PressResult CraftPanel::press(engine::Button& button) {
  if (button.tag() == kTagMaterial) {
    putInSlot(button);
  } else if (button.tag() == kTagForge) {
    forge(button);
  }
  return PressResult::Plain;
}

void CraftPanel::putInSlot(engine::Button& button) {
  if (slots_.full()) {
    shared_.showNotice("maxSlot");
    return;
  }
  const std::optional<int> index = materials::indexOf(button.name());
  engine::Layer* panel = container_.get();
  if (!index || !panel || static_cast<std::size_t>(*index) >= materials_.size()) return;
  Material& material = materials_[*index];
  // With a stored count of 2, two presses bring left to 0 and a third stops here, so the slots
  // cannot hold more of a material than was counted at opening.
  if (material.left < 1) return;

  slots_.put(button, *panel);
  --material.left;
  if (engine::Label* count = material.count.get()) {
    count->setTag(material.left);
    count->setText(formatText("%d", material.left));
  }
  if (material.left < 1) button.setEnabled(false);
  // A single material is enough to forge, unlike combining, which needs two gems.
  if (engine::Button* forge = forgeButton_.get()) forge->setEnabled(true);
}

void CraftPanel::forge(engine::Button& forgeButton) {
  const std::vector<std::string> names = slots_.names();
  engine::Layer* panel = container_.get();
  if (names.empty() || !panel) return;
  // Disabled before anything is spent, so a second press during the melting does not start another
  // forging.
  forgeButton.setEnabled(false);

  ForgedKatanaPanel::Forged forged;
  {
    // The materials spent and the katana made reach the save together.
    SaveStore::Transaction writes(currentSaveStore());
    // Takes off one for each slot, so a material lying in three slots is lowered three times.
    for (const std::string& name : names) {
      if (const std::optional<int> index = materials::indexOf(name))
        addToCounter(keys::materials[*index], -1);
    }
    // The result is kept and copied into the delayed call below, which only shows it; the katana
    // is made here, inside the transaction.
    forged = ForgedKatanaPanel::forge(materials::forgePower(names));
  }
  slots_.melt(forgeButton.position(), kMeltSeconds);
  playEffect(sounds::forge);

  blockInput(shared_, *panel);

  engine::Layer* scene = shared_.scene.get();
  // By now the forging is already recorded; without a scene only the sun and the showing of the
  // katana are skipped.
  if (!scene) return;
  auto sun = engine::make<engine::ParticleEmitter>("img/effect/sun.plist");
  sun->setPosition(forgeButton.position());
  sun->setScale(kSunScale);
  scene->addChild(sun, kSunZ);
  scene->runAction(engine::sequence(
      {engine::delay(kForgeSeconds), engine::call([this, forged] { forged_.show(forged); })}));
}

}  // namespace dungeon
