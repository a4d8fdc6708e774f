#include "game/PlayCollect.h"

#include "engine/core/context.h"
#include "engine/core/stage.h"
#include "engine/gfx/sprite.h"
#include "game/Layout.h"
#include "game/PlayDundeon.h"

namespace {

constexpr int kBackTag = 0;
constexpr float kBackHeight = 0.085f;  // of H
constexpr double kBackSlideSeconds = 1.0;

}  // namespace

std::shared_ptr<engine::Scene> PlayCollect::createScene() {
  auto scene = engine::make<engine::Scene>("mine", true);
  scene->addChild(create());
  scene->setContactListener([](const engine::Contact&) { return true; });
  return scene;
}

std::shared_ptr<PlayCollect> PlayCollect::create() {
  auto layer = engine::make<PlayCollect>();
  layer->init();
  return layer;
}

bool PlayCollect::init() {
  W = contentSize().width;
  H = contentSize().height;
  setKeyListener([this](engine::Key key) { onKeyReleased(key); });
  firstCreate();
  return true;
}

void PlayCollect::firstCreate() {
  auto background = engine::make<engine::Sprite>("img/bg/bg3.jpg");
  background->setAnchor(0, 0);
  background->setPosition(0, 0);
  layout::stretchTo(*background, W, H);
  addChild(background, 0);

  auto back = engine::make<engine::Button>("img/icon/btArrB.png");
  back->setHandler([this](engine::Button& b, engine::TouchPhase p) { buttonPressed(b, p); });
  back->setScale(layout::scaleForHeight(*back, kBackHeight * H));
  back->setAnchor(0, 1);
  back->setPosition(5, H - 5);
  back->setTag(kBackTag);
  addChild(back, 10);
}

void PlayCollect::buttonPressed(engine::Button& sender, engine::TouchPhase eventType) {
  if (eventType != engine::TouchPhase::Ended) return;
  if (sender.tag() == kBackTag) backToDungeon();
}

void PlayCollect::onKeyReleased(engine::Key key) {
  if (key == engine::Key::Back) backToDungeon();
}

void PlayCollect::backToDungeon() {
  engine::Context::current().stage->replaceScene(PlayDundeon::createScene(),
                                                 {engine::TransitionKind::SlideInRight, kBackSlideSeconds});
}
