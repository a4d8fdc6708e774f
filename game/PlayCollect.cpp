/*
 * Puts one initialised PlayCollect layer into a scene named "mine" whose contact listener accepts
 * every contact; the hall comes from ModeHall, set up with this file's back arrow.
 */
#include "game/PlayCollect.h"

namespace {

constexpr ModeHall::BackArrow kBack{0, 0.085f};

}  // namespace

PlayCollect::PlayCollect() : ModeHall(kBack) {}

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
