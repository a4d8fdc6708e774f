/*
 * Puts one initialised PlayTower layer into a scene named "tower" whose contact listener accepts
 * every contact; the hall is ModeHall's, given this file's back arrow.
 */
#include "game/PlayTower.h"

namespace {

constexpr ModeHall::BackArrow kBack{6, 0.12f};

}  // namespace

PlayTower::PlayTower() : ModeHall(kBack) {}

std::shared_ptr<engine::Scene> PlayTower::createScene() {
  auto scene = engine::make<engine::Scene>("tower", true);
  scene->addChild(create());
  scene->setContactListener([](const engine::Contact&) { return true; });
  return scene;
}

std::shared_ptr<PlayTower> PlayTower::create() {
  auto layer = engine::make<PlayTower>();
  layer->init();
  return layer;
}
