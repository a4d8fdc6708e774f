/*
 * Turns free gems into one new gem. Opening builds the panel afresh with a grid of gem stacks;
 * pressing a stack moves one gem from the grid to a slot, and pressing the combine button records
 * the result and then plays the melting. The kind of a gem travels as text: the grid names its
 * stack buttons, the slots hand names back, and kindOfButton() reads the kind out of them. Gems
 * are spent in combine(), not when they are slotted.
 */
#include "game/dungeon/panels/CombinePanel.h"

#include "engine/core/action.h"
#include "engine/gfx/particle_system.h"
#include "engine/ui/scroll_view.h"
#include "game/dungeon/panels/GemStacks.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/rules/GemRecords.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kOperation = "showing the gems to combine";

constexpr int kPanelZ = 999;
constexpr float kOpenScale = 0.001f;
constexpr double kGrowSeconds = 0.25;
constexpr double kMeltSeconds = 1;
constexpr double kNewGemSeconds = 2;
constexpr int kCloseZ = 5, kScrollZ = 3, kNoGemZ = 3, kSunZ = 999;
constexpr int kNoGemSize = 30;
constexpr float kSunScale = 0.3f;
constexpr int kFewestToCombine = 2;

// A stack's button in this panel is named with its first gem and its kind: "Gem4|lbimg/gem/...".
std::string kindOfButton(const std::string& name) {
  const std::vector<std::string> parts = splitList(name);
  // A name with fewer than two parts gives an empty kind instead of an index past the end.
  return parts.size() >= 2 ? parts[1] : std::string();
}

}  // namespace

PressResult CombinePanel::press(engine::Button& button) {
  switch (button.tag()) {
    case kTagOpenCombine:
      show();
      break;
    case kTagCombineGem:
      putInSlot(button);
      break;
    case kTagCombine:
      combine(button);
      break;
    default:
      break;
  }
  return PressResult::Plain;
}

void CombinePanel::show() {
  engine::Layer* scene = shared_.scene.get();
  if (!scene) return;
  const float W = shared_.W, H = shared_.H;
  // The old grid goes first: with no free gems none is built below, and putInSlot() then stops at
  // the null pointer.
  grid_.reset();
  auto panel = engine::make<engine::Layer>();
  panel->setName(names::kCombine);
  panel->setScale(kOpenScale);
  panel->runAction(engine::scaleTo(kGrowSeconds, 1, engine::Easing::Out));
  scene->addChild(panel, kPanelZ);
  panel_ = panel;

  panel->addChild(shared_.makeCloseArrow(names::kCombine, kTagClose), kCloseZ);
  const engine::Size shelf{W, H};
  addShelf(shared_, *panel, "img/bg/bgshelfG.jpg", shelf);
  slots_.reset(W, H, shelf);

  const std::vector<std::string> owned = splitList(load(keys::ownedGems));
  std::vector<GemStack> stacks = stackFreeGems(owned, splitList(load(keys::socketedGems)), kOperation);
  if (stacks.empty()) {
    // In the pane where the stacks would lie, not across its edge.
    auto text = makeLabel(textOf("noGem"), kNoGemSize);
    text->setPosition(0.75f * W, 0.65f * H);
    text->setScale(fitScale(*text, 0.45f * W));
    panel->addChild(text, kNoGemZ);
  } else {
    auto view = engine::make<engine::ScrollView>(engine::Size{0.5f * W, 0.85f * H});
    view->setName(names::kGemList);
    view->setAnchor(0.5f, 0.5f);
    view->setPosition(0.75f * W, 0.5f * H);
    view->setBounceEnabled(true);
    panel->addChild(view, kScrollZ);
    // The shape is worked out before the std::move below, after which the size of stacks can no
    // longer be relied on.
    const GemGridShape shape =
        combineGridShape(W, H, static_cast<int>(owned.size()), static_cast<int>(stacks.size()));
    // The naming function joins first id and kind with a bar, the form kindOfButton() splits
    // again; the two must change together.
    grid_ =
        std::make_unique<GemGrid>(shared_, *view, shape, std::move(stacks), kTagCombineGem,
                                  [](const GemStack& stack) { return stack.firstId + "|" + stack.kind(); });
  }
  combineButton_ = addForge(shared_, *panel, shelf, kTagCombine);
}

void CombinePanel::putInSlot(engine::Button& stack) {
  // Checked before takeOne(), so a press with full slots does not cost the stack a gem.
  if (slots_.full()) {
    shared_.showNotice("maxSlot");
    return;
  }
  engine::Layer* panel = panel_.get();
  // The order matters here: a slot is filled only after the grid has given up a gem of that kind.
  if (!panel || !grid_ || !grid_->takeOne(kindOfButton(stack.name()))) return;
  slots_.put(stack, *panel);
  if (engine::Button* combine = combineButton_.get()) combine->setEnabled(slots_.count() >= kFewestToCombine);
}

void CombinePanel::combine(engine::Button& combineButton) {
  engine::Layer* panel = panel_.get();
  engine::Layer* scene = shared_.scene.get();
  // Repeats the minimum that putInSlot() sets on the button, so one gem alone is not consumed
  // whatever state the button is in.
  if (!panel || !scene || slots_.count() < kFewestToCombine) return;
  combineButton.setEnabled(false);
  std::vector<std::string> kinds;
  // Holds one entry for each filled slot: two gems of one kind are listed twice.
  for (const std::string& name : slots_.names()) kinds.push_back(kindOfButton(name));
  slots_.melt(combineButton.position(), kMeltSeconds);
  {
    // The gems consumed and the gem made reach the save together.
    SaveStore::Transaction writes(currentSaveStore());
    GemRecords::current().combineGems(kinds);
  }

  // Nothing more can be slotted or combined while the panel waits for the new gem.
  blockInput(shared_, *panel);

  auto sun = engine::make<engine::ParticleEmitter>("img/effect/sun.plist");
  sun->setPosition(combineButton.position());
  sun->setScale(kSunScale);
  panel->addChild(sun, kSunZ);

  // The wait runs on the scene because its callback removes the panel. At 2 s it outlasts the 1 s
  // melt, and the save was written before it began, so the delay holds back only what is shown.
  scene->runAction(engine::sequence({engine::delay(kNewGemSeconds), engine::call([this] {
                                       newGem_.show();
                                       if (engine::Layer* bag = bagContainer_.get()) bag->setVisible(false);
                                       if (engine::Layer* done = panel_.get()) done->removeFromParent();
                                     })}));
}

}  // namespace dungeon
