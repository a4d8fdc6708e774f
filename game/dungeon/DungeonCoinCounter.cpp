// The coin counter at the top of the screen. It stays over the panels where coins are spent (the
// shop, the shelf, a katana's detail), which keep their texts clear of it; the panels drawn on a
// full-screen board, whose frame runs under it, cover it.
#include "engine/gfx/sprite.h"
#include "game/dungeon/DungeonScene.h"
#include "game/dungeon/panels/GemDetailPanel.h"
#include "game/save/RecordFields.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace {

constexpr int kCoinZ = 333;

}  // namespace

void DungeonScene::buildCoinCounter() {
  // Laid out with the balance it shows, so that its height places it below the top edge.
  auto coins = engine::make<engine::Label>(formatText("%d", load(keys::coins)), languages->fontPath(), 20);
  coins->setAnchor(1, 0.5f);
  coins->setPosition(0.8f * W, H - 0.5f * coins->contentSize().height);
  coins->setTextColor(engine::kWhite);
  addChild(coins, kCoinZ);
  shared.setCoinLabel(coins);
  auto picture = engine::make<engine::Button>("img/icon/coin.png");
  picture->setScale(layout::scaleForHeight(*picture, 0.058f * H));
  picture->setAnchor(0, 0.5f);
  picture->setPosition(coins->position() + engine::Vec2{5.8f, 0});
  addChild(picture, kCoinZ);
  coinPicture = picture;
}

void DungeonScene::showCoinCounterUnlessCovered() {
  const engine::Node* boards[] = {craftContainer.get(), bagContainer.get(),
                                  childByName(dungeon::ForgedKatanaPanel::kName),
                                  childByName(dungeon::GemDetailPanel::kName)};
  // The craft's and the bag's containers stay shown, empty, until they are first opened.
  bool covered = false;
  for (const engine::Node* board : boards)
    covered = covered || (board && board->isVisible() && !board->children().empty());
  if (engine::Label* label = shared.coinLabel()) label->setVisible(!covered);
  if (engine::Button* picture = coinPicture.get()) picture->setVisible(!covered);
}
