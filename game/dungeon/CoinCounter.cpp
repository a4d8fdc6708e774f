/*
 * Shows the coin balance and a coin picture near the scene's top edge. build hands the label to
 * the shared state, from which setShown fetches it again, while the picture stays here as a
 * handle; whichever is gone is skipped.
 */
#include "game/dungeon/CoinCounter.h"

#include "game/save/RecordFields.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr int kCoinZ = 333;

}  // namespace

void CoinCounter::build(engine::Layer& scene) {
  const float W = shared_.W, H = shared_.H;
  // Laid out with the balance it shows, so that its height places it below the top edge.
  auto coins =
      engine::make<engine::Label>(formatText("%d", shared_.coins()), Languages::current().fontPath(), 20);
  // Anchored at its right edge, so a longer balance grows leftwards and the coin picture, placed
  // 5.8 units to its right, keeps its place.
  coins->setAnchor(1, 0.5f);
  coins->setPosition(0.8f * W, H - 0.5f * coins->contentSize().height);
  coins->setTextColor(engine::kWhite);
  scene.addChild(coins, kCoinZ);
  shared_.setCoinLabel(coins);
  auto picture = engine::make<engine::Button>("img/icon/coin.png");
  picture->setScale(layout::scaleForHeight(*picture, 0.058f * H));
  picture->setAnchor(0, 0.5f);
  picture->setPosition(coins->position() + engine::Vec2{5.8f, 0});
  scene.addChild(picture, kCoinZ);
  picture_ = picture;
}

void CoinCounter::setShown(bool shown) {
  if (engine::Label* label = shared_.coinLabel()) label->setVisible(shown);
  if (engine::Button* picture = picture_.get()) picture->setVisible(shown);
}

}  // namespace dungeon
