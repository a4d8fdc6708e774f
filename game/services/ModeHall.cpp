/*
 * Shows a full-screen hall whose back arrow and back key both lead to the dungeon. A derived class
 * supplies the arrow's tag and height through the constructor and calls init, which measures the
 * layer, listens for keys and builds the picture. Both inputs end in backToDungeon, so the
 * transition is set in one place.
 */
#include "game/services/ModeHall.h"

#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/sprite.h"
#include "game/services/Layout.h"
#include "game/services/Screens.h"

namespace {

constexpr double kBackSlideSeconds = 1.0;

}  // namespace

bool ModeHall::init() {
  // The size has to be known before buildScene, which scales and places everything by W and H.
  W = contentSize().width;
  H = contentSize().height;
  setKeyListener([this](engine::Key key) { onKeyReleased(key); });
  buildScene();
  return true;
}

void ModeHall::buildScene() {
  auto background = engine::make<engine::Sprite>("img/bg/bg3.jpg");
  background->setAnchor(0, 0);
  background->setPosition(0, 0);
  layout::stretchTo(*background, W, H);
  addChild(background, 0);

  auto back = engine::make<engine::Button>("img/icon/btArrB.png");
  back->setHandler([this](engine::Button& b, engine::TouchPhase p) { buttonPressed(b, p); });
  back->setScale(layout::scaleForHeight(*back, back_.heightFraction * H));
  back->setAnchor(0, 1);
  back->setPosition(5, H - 5);
  back->setTag(back_.tag);
  addChild(back, 10);
}

void ModeHall::buttonPressed(engine::Button& sender, engine::TouchPhase eventType) {
  // Acts only when the touch ends, so one press does not change the screen more than once.
  if (eventType != engine::TouchPhase::Ended) return;
  if (sender.tag() == back_.tag) backToDungeon();
}

void ModeHall::onKeyReleased(engine::Key key) {
  if (key == engine::Key::Back) backToDungeon();
}

void ModeHall::backToDungeon() {
  goTo(Screen::Dungeon, {engine::TransitionKind::SlideInRight, kBackSlideSeconds});
}
