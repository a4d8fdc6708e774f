#include "game/tower/TowerScene.h"

namespace {

constexpr ModeHall::BackArrow kBack{6, 0.12f};

}  // namespace

TowerScene::TowerScene() : ModeHall(kBack) {}

std::shared_ptr<engine::Scene> TowerScene::createScene() {
  auto scene = engine::make<engine::Scene>("tower", true);
  scene->addChild(create());
  scene->setContactListener([](const engine::Contact&) { return true; });
  return scene;
}

std::shared_ptr<TowerScene> TowerScene::create() {
  auto layer = engine::make<TowerScene>();
  layer->init();
  return layer;
}
