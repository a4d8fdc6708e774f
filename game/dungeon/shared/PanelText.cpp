/*
 * Makes the labels of the panels and works out where a title fits beside the coin counter.
 */
#include "game/dungeon/shared/PanelText.h"

#include <algorithm>

#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/services/Options.h"
#include "game/text/Languages.h"

namespace dungeon {
namespace {

constexpr float kCoinCounterGap = 8;
constexpr float kLeastCentredTitle = 0.25f;  // of W: a narrower centred title moves left
constexpr float kTitleLeftEdge = 0.1f;       // of W: right of the close arrow

}  // namespace

std::shared_ptr<engine::Label> panelText(const std::string& text, int size, engine::Color colour) {
  auto label = engine::make<engine::Label>(text, Languages::current().fontPath(),
                                           options::textSize(static_cast<float>(size)));
  label->setTextColor(colour);
  return label;
}

std::string textOf(const std::string& key) {
  return Languages::current().textForKey(key);
}

void fitTo(engine::Label& label, float width) {
  label.setScale(fitScale(label, width));
}

TitlePlace titleClearOfCoins(const engine::Label* coins, float W, float width) {
  TitlePlace place{0.5f * W, width};
  if (!coins) return place;
  // The counter's left edge less the gap: at x 790 with anchor 1 and a shown width of 100, end is
  // 682.
  const float end = coins->position().x - coins->anchor().x * layout::shownWidth(*coins) - kCoinCounterGap;
  // A centred title grows to both sides, hence the doubling: with W 800 and end 682 it may be 564
  // wide. With end 450 only 100 is left, under the least 200, so the title spans 80 to 450
  // instead: centre 265, width 370.
  place.width = std::min(place.width, 2 * (end - 0.5f * W));
  if (place.width >= kLeastCentredTitle * W) return place;
  const float start = kTitleLeftEdge * W;
  return {0.5f * (start + end), std::max(0.0f, end - start)};
}

}  // namespace dungeon
