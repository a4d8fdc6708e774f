/*
 * Fills the scene's bag container afresh at each opening, with a grid of free gems or, when there
 * are none, a hint and a button to the mine. The two ways to open differ only in
 * shared_.selectedKatana, which has to be set before build() because the title depends on it. The
 * same value goes to the gem's detail at a press, where an empty one means that no socket button
 * is offered.
 */
#include "game/dungeon/panels/GemBagPanel.h"

#include "engine/core/action.h"
#include "engine/ui/scroll_view.h"
#include "game/dungeon/panels/GemStacks.h"
#include "game/dungeon/shared/DungeonNames.h"
#include "game/dungeon/shared/PanelButtons.h"
#include "game/dungeon/shared/PanelText.h"
#include "game/save/RecordList.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"

namespace dungeon {
namespace {

constexpr const char* kOperation = "showing the gem bag";

constexpr float kOpenScale = 0.001f;
constexpr double kGrowSeconds = 0.1;
constexpr double kTurnSeconds = 2;
constexpr int kCloseZ = 2, kTitleZ = 2, kCombineZ = 25, kScrollZ = 3, kNoGemZ = 3, kMineZ = 3;
constexpr int kTitleSize = 30, kNoGemSize = 30;

}  // namespace

void GemBagPanel::open() {
  shared_.selectedKatana.clear();
  build();
}

void GemBagPanel::openToSocket(const std::string& katanaId) {
  shared_.selectedKatana = katanaId;
  build();
}

void GemBagPanel::build() {
  engine::Layer* panel = container_.get();
  if (!panel) return;
  const float W = shared_.W, H = shared_.H;
  // Dropped before the early return below, so that builtRowCount() gives 0 and not the old grid's
  // rows when no gem is free.
  grid_.reset();
  // The name tells whether build() has run on this container: it replaces kUnbuilt by kGemBag
  // below, so later openings clear the old content first.
  if (panel->name() != names::kUnbuilt) panel->removeAllChildren();
  panel->setVisible(true);
  panel->setName(names::kGemBag);
  panel->setScale(kOpenScale);
  panel->runAction(engine::scaleTo(kGrowSeconds, 1, engine::Easing::Out));

  auto dimmer = engine::make<engine::Button>("img/bg/bgSS.jpg");
  layout::stretchTo(*dimmer, W, H);
  dimmer->setAnchor(0, 0);
  dimmer->setPosition(0, 0);
  panel->addChild(dimmer);
  panel->addChild(shared_.makeCloseArrow(names::kGemBag, kTagHide), kCloseZ);

  auto title = makeLabel(textOf(shared_.selectedKatana.empty() ? "gem" : "addGem"), kTitleSize);
  title->setPosition(0.5f * W, 0.9f * H);
  title->setScale(fitScale(*title, 0.45f * W));
  panel->addChild(title, kTitleZ);

  // Its resting place has its top-right corner in the screen's; it turns about its middle.
  auto combine = shared_.makeButton("img/icon/btCombine.png");
  // With W 1000 and a shown width of 100 the centre lies at 935, which puts the right edge at 985.
  combine->setPosition(0.985f * W - 0.5f * layout::shownWidth(*combine),
                       H - 5 - 0.5f * layout::shownHeight(*combine));
  combine->setTag(kTagOpenCombine);
  combine->runAction(engine::repeatForever(engine::rotateBy(kTurnSeconds, 360)));
  panel->addChild(combine, kCombineZ);

  const std::vector<std::string> owned = splitList(load(keys::ownedGems));
  std::vector<GemStack> stacks = stackFreeGems(owned, splitList(load(keys::socketedGems)), kOperation);
  // Also the case when gems are owned but each is socketed or has a record that cannot be read.
  if (stacks.empty()) {
    showNoFreeGem(*panel, *combine);
    return;
  }
  auto view = engine::make<engine::ScrollView>(engine::Size{W, 0.75f * H});
  view->setName(names::kGemList);
  view->setAnchor(0.5f, 0.5f);
  view->setPosition(0.5f * W, 0.5f * H);
  view->setBounceEnabled(true);
  panel->addChild(view, kScrollZ);
  // The first count is the whole owned list, socketed gems included; the second must be read
  // before the stacks are moved into the grid.
  const GemGridShape shape =
      bagGridShape(W, H, static_cast<int>(owned.size()), static_cast<int>(stacks.size()));
  // The button's name is the gem's key, which press() hands to the detail.
  grid_ = std::make_unique<GemGrid>(shared_, *view, shape, std::move(stacks), kTagGem,
                                    [](const GemStack& stack) { return stack.firstId; });
}

void GemBagPanel::showNoFreeGem(engine::Layer& panel, engine::Node& combine) const {
  const float W = shared_.W, H = shared_.H;
  // Without a free gem there is nothing to combine.
  combine.setVisible(false);
  auto text = makeLabel(textOf("gMineTFG"), kNoGemSize);
  text->setPosition(0.5f * W, 0.65f * H);
  text->setScale(fitScale(*text, 0.85f * W));
  panel.addChild(text, kNoGemZ);

  auto mine = shared_.makeButton("img/icon/btmine.png");
  mine->setScale(layout::scaleForHeight(*mine, 0.158f * H));
  mine->setPosition(0.5f * W, 0.5f * H);
  mine->setTag(kMenuMine);
  mine->setName(names::kMenuButton);
  panel.addChild(mine, kMineZ);
}

PressResult GemBagPanel::press(engine::Button& button) {
  detail_.show(shared_.selectedKatana, button.name());
  return PressResult::Plain;
}

}  // namespace dungeon
