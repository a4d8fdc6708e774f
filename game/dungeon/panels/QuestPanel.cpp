/*
 * Lists the quests in a scrolling panel and pays out the finished ones. open() lays a tray for
 * every place, then fills the places in the order rowOrder() gives, claimable quests first. A
 * claim pays and marks the quest in one transaction, then builds the panel anew, so that the
 * order, texts and buttons follow the changed state.
 */
#include "game/dungeon/panels/QuestPanel.h"

#include <algorithm>

#include "game/dungeon/shared/DungeonNames.h"
#include "game/rules/Quests.h"
#include "game/save/Counters.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Sound.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr int kPanelZ = 99, kCloseZ = 2, kRowsZ = 3, kTitleZ = 5;
constexpr int kTrayZ = 2, kClaimZ = 2, kTextZ = 5, kCoinZ = 99;
constexpr int kTextSize = 18, kRewardSize = 20, kTitleSize = 20;

}  // namespace

std::vector<int> QuestPanel::rowOrder() {
  Quests& quests = Quests::current();
  std::vector<int> ids(Quests::questCount);
  for (int id = 0; id < Quests::questCount; ++id) ids[id] = id;
  // The partition must be stable to keep id order inside both groups. If 2 and 5 are claimable,
  // the result starts 2, 5, 0, 1, 3, 4, 6.
  std::stable_partition(ids.begin(), ids.end(), [&quests](int id) { return quests.isClaimable(id); });
  return ids;
}

void QuestPanel::open() {
  engine::Layer* scene = shared_.scene.get();
  if (!scene) return;
  const float W = shared_.W, H = shared_.H;
  auto panel = shared_.makeBackdrop(names::kQuests, "img/bg/bgB80.png");

  // In the top-left corner, as every other panel's.
  panel->addChild(shared_.makeCloseArrow(names::kQuests, kTagClose), kCloseZ);

  const float rowWidth = 0.8f * W, rowHeight = 0.2f * H;
  // The content is as tall as all rows together. Thirteen quests give 13 * 0.2 H = 2.6 H, seen
  // through a window of 0.8 H, so four rows fit at a time.
  const float innerHeight = Quests::questCount * rowHeight;
  auto rows = engine::make<engine::ScrollView>(engine::Size{0.8f * W, 0.8f * H});
  rows->setName(names::kQuestList);
  rows->setAnchor(0.5f, 0);
  rows->setPosition(0.5f * W, 0.05f * H);
  rows->setInnerSize({rowWidth, innerHeight});
  panel->addChild(rows, kRowsZ);

  auto title = makeLabel(Languages::current().textForKey("achv"), kTitleSize);
  title->setAnchor(0.5f, 1);
  title->setPosition(0.5f * W, 0.95f * H);
  title->setScale(fitScale(*title, 0.45f * W));
  panel->addChild(title, kTitleZ);

  for (int i = 0; i < Quests::questCount; ++i) {
    auto tray = engine::make<engine::Button>("img/icon/btQtray.png");
    layout::stretchTo(*tray, rowWidth, rowHeight);
    // Heights count upwards from the foot of the content, so the first row is placed from the top
    // down: with 2.6 H of content, row 0 is centred at 2.5 H and row 12 at 0.1 H.
    tray->setPosition(rowWidth / 2, innerHeight - i * rowHeight - rowHeight / 2);
    rows->addChild(tray, kTrayZ);
  }
  const std::vector<int> order = rowOrder();
  for (std::size_t k = 0; k < order.size(); ++k) {
    // The same formula as for the trays; the two must change together or the texts leave their
    // trays.
    addRow(*rows, order[k], innerHeight - k * rowHeight - rowHeight / 2);
  }
  scene->addChild(panel, kPanelZ);
}

void QuestPanel::addRow(engine::ScrollView& rows, int id, float centreY) {
  Quests& quests = Quests::current();
  // The height repeats the one in open(), because the scroll view knows just its total inner
  // height.
  const float rowWidth = rows.innerSize().width, rowHeight = 0.2f * shared_.H;

  auto description = makeLabel(quests.description(id), kTextSize);
  description->setAnchor(0, 0.5f);
  description->setScale(fitScale(*description, 0.65f * rowWidth));
  description->setPosition(0.035f * rowWidth, centreY);
  rows.addChild(description, kTextZ);

  auto claimButton = engine::make<engine::Button>("img/icon/btQbt.png");
  // The handler keeps its own handle to the scene and tests it before it touches this panel, so a
  // touch that ends after the scene is gone does nothing.
  claimButton->setHandler([this, alive = shared_.scene](engine::Button& button, engine::TouchPhase phase) {
    if (phase == engine::TouchPhase::Ended && alive.get()) claim(button);
  });
  claimButton->setScale(layout::scaleForHeight(*claimButton, 0.9f * rowHeight));
  claimButton->setAnchor(1, 0.5f);
  claimButton->setPosition(0.975f * rowWidth, centreY);
  // claim() reads the quest id back from this tag.
  claimButton->setTag(id);
  claimButton->setEnabled(quests.isClaimable(id));
  claimButton->setRefusal([this](engine::Button&) {
    shared_.showNotice("qNotYet");
    playEffect(sounds::refusal);
  });
  rows.addChild(claimButton, kClaimZ);
  // Measured after scaling, since the reward and coin are placed by the width as shown.
  const float buttonWidth = layout::shownWidth(*claimButton);

  auto reward = makeLabel(formatText("%d", quests.reward(id)), kRewardSize);
  reward->setAnchor(0, 0.5f);
  reward->setScale(fitScale(*reward, 0.65f * buttonWidth));
  rows.addChild(reward, kTextZ);

  auto coin = engine::make<engine::Sprite>("img/icon/coin.png");
  coin->setScale(layout::scaleForHeight(*coin, 0.058f * shared_.H));
  coin->setAnchor(0, 0.5f);
  rows.addChild(coin, kCoinZ);

  // The reward and its coin, centred together on the button.
  const float rewardWidth = layout::shownWidth(*reward);
  // The button is anchored at its right edge, so half its width to the left is its middle; half
  // the pair's width further left is where the reward begins. With the button's edge at 400, width
  // 100, reward 30 and coin 20, that is 400 - 50 - 25 = 325.
  const float rewardX =
      claimButton->position().x - 0.5f * buttonWidth - 0.5f * (rewardWidth + layout::shownWidth(*coin));
  reward->setPosition(rewardX, centreY);
  // The factor leaves a gap of 0.085 reward widths between the number and its coin.
  coin->setPosition(rewardX + 1.085f * rewardWidth, centreY);
}

void QuestPanel::claim(engine::Button& button) {
  const int id = button.tag();
  Quests& quests = Quests::current();
  const int reward = quests.reward(id);
  {
    // The payment, the claimed mark and the coin counter belong together: saved apart, an
    // interruption could leave a quest paid but still claimable. The block ends before the panel
    // is rebuilt from the new state.
    SaveStore::Transaction claiming(currentSaveStore());
    shared_.receive(reward, button.position());
    quests.claim(id);
    addToCounter(keys::questCoins, reward);
  }
  // The pressed button goes with the old panel, so its tag and position are read before this.
  if (engine::Layer* scene = shared_.scene.get()) scene->removeChildByName(names::kQuests);
  open();
}

}  // namespace dungeon
