#include "game/tower/TowerEndPanel.h"

#include <algorithm>

#include "engine/core/action.h"
#include "engine/gfx/sprite.h"
#include "engine/physics/body.h"
#include "game/save/StoreKeys.h"
#include "game/services/FloatingText.h"
#include "game/services/Layout.h"
#include "game/text/Languages.h"
#include "game/tower/PanelButton.h"

namespace tower {

namespace {

constexpr int kPanelZ = 99;
constexpr const char* kBackdropPicture = "img/bg/bgB80.png";
constexpr int kTitleSize = 30;
constexpr engine::Vec2 kTitlePoint{0.5f, 0.95f};  // of W and H, its top centre
constexpr float kTitleGap = 6;                    // between the title and the level reached
constexpr float kLeastTitleWidth = 0.3f;          // of W
constexpr float kButtonY = 0.2f;                  // of H
constexpr float kBackX = 0.25f, kAgainX = 0.75f;  // of W
constexpr int kBackTextSize = 23, kAgainTextSize = 18;
constexpr int kTextZ = 5;
constexpr float kGemWidth = 0.1f;      // of W; also the step between two gems
constexpr float kGemsLeft = 0.1f;      // of W
constexpr float kFirstGemRow = 0.65f;  // of H
constexpr float kGemRowStep = 0.13f;   // of H
constexpr int kNoGemSize = 25;
constexpr const char* kGemName = "wonGem";
constexpr std::uint8_t kUnarmedOpacity = 90;

std::string text(const char* key) {
  return Languages::current().textForKey(key);
}

}  // namespace

void TowerEndPanel::build(engine::Node& parent) {
  auto layer = engine::make<engine::Layer>();
  layer->setName(kUnusedLayerName);
  layer->setVisible(false);
  // Like every panel's backdrop, it keeps touches from the buttons of the field below.
  layer->setTouchListener({[](const engine::Touch&) { return true; }, nullptr, nullptr, nullptr});
  parent.addChild(layer, kPanelZ);
  layer_ = layer;
}

void TowerEndPanel::hide() {
  if (layer_) layer_->setVisible(false);
  if (engine::Label* status = run_.statusLabel.get()) status->setVisible(true);
}

engine::Vec2 TowerEndPanel::gemCorner(int i, float W, float H) {
  return {kGemsLeft * W + kGemWidth * W * static_cast<float>(i % kGemsPerRow),
          kFirstGemRow * H - kGemRowStep * H * static_cast<float>(i / kGemsPerRow)};
}

void TowerEndPanel::open() {
  if (!layer_) return;
  holdRun();
  engine::Layer& panel = *layer_.get();
  panel.removeAllChildren();
  panel.setVisible(true);
  panel.setName(kEndLayerName);
  // The panel's title takes the top centre; the hit points under it would only blur into it.
  if (engine::Label* status = run_.statusLabel.get()) status->setVisible(false);

  const float W = run_.W, H = run_.H;
  auto backdrop = engine::make<engine::Sprite>(kBackdropPicture);
  backdrop->setAnchor(0, 0);
  backdrop->setPosition(0, 0);
  layout::stretchTo(*backdrop, W, H);
  panel.addChild(backdrop, 0);

  // A broken katana ends the run; otherwise the panel is the pause.
  const bool broken = run_.katanaHp() < 1;
  auto title = makeLabel(text(broken ? "gameover" : "pause"), kTitleSize);
  title->setAnchor(0.5f, 1);
  title->setPosition(kTitlePoint.x * W, kTitlePoint.y * H);
  title->setTextColor(kYellow);
  // The level reached (top right) and the help button (top left) stay shown; a long title shrinks
  // to keep clear of both.
  float room = W;
  if (const engine::Label* level = run_.levelLabel.get())
    room = std::min(room, 2 * (level->worldBox().minX() - kTitleGap - title->position().x));
  if (const engine::Button* help = run_.helpButton.get())
    room = std::min(room, 2 * (title->position().x - help->worldBox().maxX() - kTitleGap));
  title->setScale(fitScale(*title, std::max(room, kLeastTitleWidth * W)));
  panel.addChild(title, kTextZ);

  engine::Button& back =
      addPanelButton(panel, run_, kBackWithCoins, text("back"), kBackTextSize, {kBackX, kButtonY});
  if (broken) {
    engine::Button& again =
        addPanelButton(panel, run_, kPlayAgain, text("pAgain"), kAgainTextSize, {kAgainX, kButtonY});
    // Retry lies over the hit button, Back under the dragging thumb: taps still meant for the
    // fight must not end up on them.
    armAfterDelay(back);
    armAfterDelay(again);
  } else {
    addPanelButton(panel, run_, kResume, text("continue"), kAgainTextSize, {kAgainX, kButtonY});
  }
  addGems(panel);
  if (broken) save(keys::towerLevel, run_.level);
}

void TowerEndPanel::armAfterDelay(engine::Button& button) {
  // Touches pass to the backdrop, which keeps them, until the button has faded in.
  button.setTouchEnabled(false);
  button.setOpacity(kUnarmedOpacity);
  // The button runs the action itself, so it is there when the action ends.
  engine::Button* armed = &button;
  button.runAction(engine::sequence(
      {engine::fadeTo(kArmingSeconds, 255), engine::call([armed] { armed->setTouchEnabled(true); })}));
}

void TowerEndPanel::holdRun() {
  run_.paused = true;
  run_.layer->pause();
  if (engine::Node* katana = run_.katanaNode.get()) {
    katana->pause();
    if (engine::Body* body = katana->body()) body->setEnabled(false);
  }
  // The enemies hold still too, so nothing flies at the katana while the panel is up.
  run_.holdEnemies(true);
}

void TowerEndPanel::addGems(engine::Node& panel) {
  const float W = run_.W, H = run_.H;
  if (run_.gemsWon.empty()) {
    auto none = makeLabel(text("noGem"), kNoGemSize);
    none->setTextColor(kYellow);
    none->setPosition(0.5f * W, 0.5f * H);
    panel.addChild(none, kTextZ);
    return;
  }
  for (std::size_t i = 0; i < run_.gemsWon.size(); ++i) {
    auto gem = engine::make<engine::Sprite>(run_.gemsWon[i]);
    gem->setScale(layout::scaleForWidth(*gem, kGemWidth * W));
    gem->setAnchor(0, 1);
    gem->setPosition(gemCorner(static_cast<int>(i), W, H));
    gem->setName(kGemName);
    panel.addChild(gem, kTextZ);
  }
}

}  // namespace tower
